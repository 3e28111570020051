// The outside components of the host installation that the plug-in uses,
// each behind its own interface, and the factory through which the plug-in
// creates them. Tests hand the plug-in a factory of their own.
//
// Threads: an instance of any of these interfaces is used by one thread at
// a time, the thread of the plug-in object that created it (the host's
// apartment), one call at a time; no call may call back into the plug-in.
// An implementation keeps to that with no lock of its caller's: it may use
// threads of its own inside (the ODBC component runs a connection's calls on
// one), but answers every call on the caller's thread. Several instances may
// be used on several threads at once (two companies open in two apartments),
// so instances share nothing that is not safe to share. The factory is
// called on the thread of the plug-in object that holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/variant.h"

namespace brevantor {

// Names a base folder (without a separator at its end).
class PastaBase {
 public:
  virtual ~PastaBase() = default;
  virtual Text ObterPasta() = 0;
};

// Tells whether a folder exists.
class SistemaFicheiros {
 public:
  virtual ~SistemaFicheiros() = default;
  virtual bool PastaExiste(const Text& sPasta) = 0;
};

// Connection settings of a company, read from its configuration file.
class ConfigLigacao {
 public:
  virtual ~ConfigLigacao() = default;
  virtual void CarregarFicheiro(const Text& sFicheiro) = 0;
  virtual void DefinirModo(bool bModo) = 0;
  virtual void RecolherDefinicoes() = 0;
  virtual Text ObterServidor() = 0;
  virtual Text ObterUtilizador() = 0;
  virtual Text ObterPassword() = 0;
  virtual Text ObterBaseDados() = 0;
};

// The rows of a query, all read, positioned on the first.
class Recordset {
 public:
  virtual ~Recordset() = default;
  virtual int32_t RecordCount() const = 0;
  virtual void MoveFirst() = 0;
  virtual bool Eof() const = 0;
  virtual void MoveNext() = 0;
  // Fields(name).Value of the current row; names match without regard to
  // case; a database NULL is Null. A missing column or no current row is a
  // Failure.
  virtual Variant Fields(const Text& name) const = 0;
};

// One database connection. Parameter values are bound in order: a Bstr is
// bound as text, an I4 as a 32-bit and an I2 as a 16-bit integer.
// ExecutarComando answers the number of rows the statement changed, as the
// database reports it, or -1 when it reports none. The first text of
// ExecutarComando and ExecutarConsulta, sReservado, is a text of the host's
// component that the plug-in always passes empty; lCursor and lBloqueio are
// the cursor and lock kinds, which the plug-in always passes as -1 and 0.
class DalLigacao {
 public:
  virtual ~DalLigacao() = default;
  virtual void FecharLigacao() = 0;
  virtual int64_t ExecutarComando(const Text& sReservado, const Text& sComando,
                                  const std::vector<Variant>& aParametros) = 0;
  virtual void ExecutarConsulta(const Text& sReservado, const Text& sConsulta,
                                const std::vector<Variant>& aParametros,
                                std::shared_ptr<Recordset>& oRecordset, int32_t lCursor,
                                int32_t lBloqueio) = 0;
  virtual bool AbrirLigacao(const Text& sLigacao) = 0;
};

// Creates the outside components. A creation that cannot be done is a
// Failure.
class ComponentFactory {
 public:
  virtual ~ComponentFactory() = default;
  virtual std::shared_ptr<PastaBase> CriarPastaBase() = 0;
  virtual std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() = 0;
  virtual std::shared_ptr<ConfigLigacao> CriarConfigLigacao() = 0;
  virtual std::shared_ptr<DalLigacao> CriarDalLigacao() = 0;
};

// A factory that hands every creation to another one: a factory that
// derives from it overrides only what it changes.
class ComponentFactoryWrapper : public ComponentFactory {
 public:
  explicit ComponentFactoryWrapper(std::shared_ptr<ComponentFactory> target)
      : target_(std::move(target)) {}
  std::shared_ptr<PastaBase> CriarPastaBase() override { return target_->CriarPastaBase(); }
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override {
    return target_->CriarSistemaFicheiros();
  }
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override {
    return target_->CriarConfigLigacao();
  }
  std::shared_ptr<DalLigacao> CriarDalLigacao() override { return target_->CriarDalLigacao(); }

 protected:
  ComponentFactory& target() { return *target_; }

 private:
  std::shared_ptr<ComponentFactory> target_;
};

// The operating system's part of the installation's components: the base
// folder and the test of a folder.
std::shared_ptr<PastaBase> PastaBaseDaPlataforma();
std::shared_ptr<SistemaFicheiros> SistemaFicheirosDaPlataforma();

}  // namespace brevantor
