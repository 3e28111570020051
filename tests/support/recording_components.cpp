#include "support/recording_components.h"

namespace brevantor::testing {
namespace {

void FalharSePedido(const Registo& registo, const std::string& operacao, const Text& descricao) {
  if (registo.falhas.count(operacao) != 0) throw Failure(1234, u"teste", descricao);
}

class PastaBaseGravadora : public PastaBase {
 public:
  PastaBaseGravadora(FactoryGravadora& f) : f_(f) {}
  Text ObterPasta() override {
    f_.registo->Anotar("ObterPasta");
    FalharSePedido(*f_.registo, "ObterPasta", f_.descricao_da_falha);
    return f_.pasta_base;
  }

 private:
  FactoryGravadora& f_;
};

class SistemaFicheirosGravador : public SistemaFicheiros {
 public:
  SistemaFicheirosGravador(FactoryGravadora& f) : f_(f) {}
  bool PastaExiste(const Text& sPasta) override {
    f_.registo->Anotar("PastaExiste " + ToUtf8(sPasta));
    FalharSePedido(*f_.registo, "PastaExiste", f_.descricao_da_falha);
    return f_.pasta_existe;
  }

 private:
  FactoryGravadora& f_;
};

class ConfigGravadora : public ConfigLigacao {
 public:
  ConfigGravadora(FactoryGravadora& f) : f_(f) {}
  void CarregarFicheiro(const Text& sFicheiro) override {
    Anotar("CarregarFicheiro " + ToUtf8(sFicheiro));
    atual_ = f_.primeira;
  }
  void DefinirModo(bool bModo) override {
    Anotar(std::string("DefinirModo ") + (bModo ? "1" : "0"));
  }
  void RecolherDefinicoes() override {
    Anotar("RecolherDefinicoes");
    atual_ = f_.segunda;
  }
  Text ObterServidor() override { return Obter("ObterServidor", atual_.servidor); }
  Text ObterUtilizador() override { return Obter("ObterUtilizador", atual_.utilizador); }
  Text ObterPassword() override { return Obter("ObterPassword", atual_.password); }
  Text ObterBaseDados() override { return Obter("ObterBaseDados", atual_.base_dados); }

 private:
  void Anotar(const std::string& chamada) {
    f_.registo->Anotar(chamada);
    FalharSePedido(*f_.registo, chamada.substr(0, chamada.find(' ')), f_.descricao_da_falha);
  }
  Text Obter(const std::string& operacao, const Text& valor) {
    Anotar(operacao);
    return valor;
  }
  FactoryGravadora& f_;
  Definicoes atual_;
};

}  // namespace

void Registo::Anotar(const std::string& chamada) { chamadas.push_back(chamada); }

void DalGravador::Anotar(const std::string& operacao) {
  registo_->Anotar(operacao + " #" + std::to_string(numero_));
  FalharSePedido(*registo_, operacao, u"falhou");
}

void DalGravador::FecharLigacao() { Anotar("FecharLigacao"); }

int64_t DalGravador::ExecutarComando(const Text&, const Text&, const std::vector<Variant>&) {
  Anotar("ExecutarComando");
  return 1;
}

void DalGravador::ExecutarConsulta(const Text&, const Text&, const std::vector<Variant>&,
                                   std::shared_ptr<Recordset>&, int32_t, int32_t) {
  Anotar("ExecutarConsulta");
}

bool DalGravador::AbrirLigacao(const Text& sLigacao) {
  ultima_ligacao_ = sLigacao;
  registo_->Anotar("AbrirLigacao #" + std::to_string(numero_));
  if (registo_->falhas.count("AbrirLigacao") != 0) {
    throw Failure(77, u"dal", u"login failed for " + sLigacao);
  }
  return abre_;
}

FactoryGravadora::FactoryGravadora() = default;

std::shared_ptr<PastaBase> FactoryGravadora::CriarPastaBase() {
  registo->Anotar("CriarPastaBase");
  FalharSePedido(*registo, "CriarPastaBase", descricao_da_falha);
  return std::make_shared<PastaBaseGravadora>(*this);
}

std::shared_ptr<SistemaFicheiros> FactoryGravadora::CriarSistemaFicheiros() {
  registo->Anotar("CriarSistemaFicheiros");
  FalharSePedido(*registo, "CriarSistemaFicheiros", descricao_da_falha);
  return std::make_shared<SistemaFicheirosGravador>(*this);
}

std::shared_ptr<ConfigLigacao> FactoryGravadora::CriarConfigLigacao() {
  registo->Anotar("CriarConfigLigacao");
  FalharSePedido(*registo, "CriarConfigLigacao", descricao_da_falha);
  return std::make_shared<ConfigGravadora>(*this);
}

std::shared_ptr<DalLigacao> FactoryGravadora::CriarDalLigacao() {
  registo->Anotar("CriarDalLigacao");
  FalharSePedido(*registo, "CriarDalLigacao", descricao_da_falha);
  auto dal = std::make_shared<DalGravador>(registo, static_cast<int>(criados.size()) + 1, abre);
  criados.push_back(dal);
  return dal;
}

}  // namespace brevantor::testing
