#include "empresa.h"

#include <filesystem>

#include "platform/module_folder.h"
#include "platform/withheld_message.h"
#include "plugin/passos.h"

namespace brevantor::ferramenta {
namespace {

bool EPassword(const ChaveConfiguracao& chave) {
  return chave.campo == &Solucao::Estado::msApiPassword ||
         chave.campo == &Solucao::Estado::msPasswordBD;
}

bool FicheiroExiste(const Text& ficheiro) {
  std::error_code erro;
  return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(ficheiro)), erro);
}

}  // namespace

Text MascararPassword(const Text& password) { return password.empty() ? Text() : u"********"; }

EmpresaAberta AbrirEmpresa(ComponentFactory& factory, const Text& sEmpresa) {
  EmpresaAberta e;
  e.empresa = sEmpresa;
  e.estado.msEmpresa = sEmpresa;
  Text ligacao;
  try {
    e.pasta_dorvane = factory.CriarPastaBase()->ObterPasta() + PathSeparator() + u"dorvane";
    const LocalizacaoConfiguracao local = LocalizarConfiguracao(factory, sEmpresa);
    e.na_pasta_dorvane = local.na_pasta_dorvane;
    e.ficheiro = local.ficheiro;
    const Text a_ler = FicheiroALer(e.ficheiro, sEmpresa);
    e.ficheiro_existe = !a_ler.empty() && FicheiroExiste(a_ler);
    e.estado.msFicheiroConfig = e.ficheiro;
    LerConfiguracao(e.ficheiro, sEmpresa, e.estado);
    for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
      const Text& valor = e.estado.*chave.campo;
      e.valores.push_back(
          {chave.seccao, chave.chave, EPassword(chave) ? MascararPassword(valor) : valor});
    }

    e.estado.moDal = factory.CriarDalLigacao();
    LerDefinicoesLigacao(factory, e.estado);
    ligacao = StringLigacaoDoEstado(e.estado);
    try {
      e.alvo = DescreverAlvo(ligacao);
    } catch (const Failure&) {
      // The open below fails with the reason.
    }
    e.aberta = AbrirLigacaoDaEmpresa(e.estado, ligacao);
    if (!e.aberta && a_ler.empty()) {
      e.falha = u"The company code names no configuration file, so no database was tried.";
    } else if (!e.aberta) {
      e.falha = u"The database did not open (the connection was refused).";
    }
  } catch (const Failure& falha) {
    e.falha = WithholdSecrets(falha.Description(), e.estado.msPasswordBD, ligacao);
  } catch (const std::exception& falha) {
    e.falha = WithholdSecrets(FromUtf8(falha.what()), e.estado.msPasswordBD, ligacao);
  }
  return e;
}

FechoDaEmpresa::~FechoDaEmpresa() {
  try {
    if (empresa_.estado.moDal) empresa_.estado.moDal->FecharLigacao();
  } catch (...) {
    // A close that fails leaves nothing to do.
  }
  empresa_.estado.moDal.reset();
}

}  // namespace brevantor::ferramenta
