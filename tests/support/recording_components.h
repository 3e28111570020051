// Outside components that record every call and can be told to fail, and a
// factory that hands them to the plug-in.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/components.h"

namespace brevantor::testing {

struct Registo {
  std::vector<std::string> chamadas;
  // Names of the operations ("CriarPastaBase", "AbrirLigacao", ...) that
  // throw a Failure.
  std::set<std::string> falhas;
  void Anotar(const std::string& chamada);
};

// The settings one reading of ConfigLigacao gives.
struct Definicoes {
  Text servidor, base_dados, utilizador, password;
};

class DalGravador : public DalLigacao {
 public:
  explicit DalGravador(std::shared_ptr<Registo> registo, int numero, bool abre)
      : registo_(std::move(registo)), numero_(numero), abre_(abre) {}
  void FecharLigacao() override;
  // Answers one row changed.
  int64_t ExecutarComando(const Text&, const Text&, const std::vector<Variant>&) override;
  void ExecutarConsulta(const Text&, const Text&, const std::vector<Variant>&,
                        std::shared_ptr<Recordset>&, int32_t, int32_t) override;
  bool AbrirLigacao(const Text& sLigacao) override;

  int numero() const { return numero_; }
  const Text& ultima_ligacao() const { return ultima_ligacao_; }

 private:
  void Anotar(const std::string& operacao);
  std::shared_ptr<Registo> registo_;
  int numero_;
  bool abre_;
  Text ultima_ligacao_;
};

class FactoryGravadora : public ComponentFactory {
 public:
  FactoryGravadora();
  std::shared_ptr<PastaBase> CriarPastaBase() override;
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override;
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override;
  std::shared_ptr<DalLigacao> CriarDalLigacao() override;

  std::shared_ptr<Registo> registo = std::make_shared<Registo>();
  Text pasta_base = u"/nao/existe";
  bool pasta_existe = false;
  // The first and the second reading of the connection settings.
  Definicoes primeira{u"srv", u"bd", u"user", u"pw"};
  Definicoes segunda{u"srv2", u"bd2", u"user2", u"pw2"};
  bool abre = true;
  Text descricao_da_falha = u"falhou";
  std::vector<std::shared_ptr<DalGravador>> criados;
};

}  // namespace brevantor::testing
