#include "plugin/config_ligacao.h"

#include "inifile/cinifile.h"

namespace brevantor {
namespace {

// Reads the four settings when a file is loaded and again whenever they are
// gathered anew, so that a file changed in between is seen.
class ConfigLigacaoIni : public ConfigLigacao {
 public:
  void CarregarFicheiro(const Text& sFicheiro) override {
    ficheiro_ = sFicheiro;
    Ler();
  }
  void DefinirModo(bool) override {}
  void RecolherDefinicoes() override { Ler(); }
  Text ObterServidor() override { return servidor_; }
  Text ObterUtilizador() override { return utilizador_; }
  Text ObterPassword() override { return password_; }
  Text ObterBaseDados() override { return base_dados_; }

 private:
  void Ler() {
    // The empty name names no file.
    if (ficheiro_.empty() || !NomeDeFicheiroUtilizavel(ficheiro_)) {
      servidor_.clear();
      base_dados_.clear();
      utilizador_.clear();
      password_.clear();
      return;
    }
    cInifile ini;
    ini.let_Path(ficheiro_);
    ini.let_Section(u"Ligação");
    servidor_ = LerChave(ini, u"Servidor");
    base_dados_ = LerChave(ini, u"Empresa");
    utilizador_ = LerChave(ini, u"User");
    password_ = LerChave(ini, u"Password");
  }
  static Text LerChave(cInifile& ini, const Text& chave) {
    ini.let_Key(chave);
    return ini.get_Value();
  }

  Text ficheiro_;
  Text servidor_;
  Text base_dados_;
  Text utilizador_;
  Text password_;
};

}  // namespace

std::shared_ptr<ConfigLigacao> CriarConfigLigacaoIni() {
  return std::make_shared<ConfigLigacaoIni>();
}

}  // namespace brevantor
