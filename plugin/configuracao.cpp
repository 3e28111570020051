// Locating and reading the company's configuration file.
#include "plugin/configuracao.h"

#include "inifile/cinifile.h"
#include "platform/module_folder.h"

namespace brevantor {
namespace {

// Whether the company code can only name the file "KAVEN." + code of the
// configuration folder. A path separator or a NUL would lead elsewhere; a
// ":" names a stream of another file on Windows ("OTHER::$DATA" is the file
// KAVEN.OTHER itself), and Windows drops a final "." or blank from a name,
// so that "OTHER." would read KAVEN.OTHER. The same rule holds everywhere, so
// that a code means the same on every platform.
bool CodigoNomeiaSoOSeuFicheiro(const Text& sEmpresa) {
  if (sEmpresa.find_first_of(Text(u"/\\:\0", 4)) != Text::npos) return false;
  return sEmpresa.empty() || (sEmpresa.back() != u'.' && sEmpresa.back() != u' ');
}

}  // namespace

Text FicheiroALer(const Text& sFicheiroConfig, const Text& sEmpresa) {
  if (!CodigoNomeiaSoOSeuFicheiro(sEmpresa) || !NomeDeFicheiroUtilizavel(sFicheiroConfig)) {
    return Text();
  }
  return sFicheiroConfig;
}

LocalizacaoConfiguracao LocalizarConfiguracao(ComponentFactory& factory, const Text& sEmpresa) {
  const Text separador = PathSeparator();
  LocalizacaoConfiguracao local;
  local.pasta_dorvane = factory.CriarPastaBase()->ObterPasta() + separador + u"dorvane";
  local.na_pasta_dorvane = factory.CriarSistemaFicheiros()->PastaExiste(local.pasta_dorvane);
  const Text pasta = local.na_pasta_dorvane ? local.pasta_dorvane : ModuleFolder();
  local.ficheiro = pasta + separador + u"KAVEN." + sEmpresa;
  return local;
}

const std::vector<ChaveConfiguracao>& ChavesConfiguracao() {
  using E = Solucao::Estado;
  static const std::vector<ChaveConfiguracao> kChaves = {
      {u"Api Next", u"password", &E::msApiPassword},
      {u"Api Next", u"Login", &E::msApiLogin},
      {u"Api Next", u"Empresa", &E::msApiEmpresa},
      {u"Api Next", u"perclog", &E::msApiPercLog},
      {u"Api Next", u"PercWindows", &E::msApiPercWindows},
      {u"Ligação", u"Servidor", &E::msServidor},
      {u"Ligação", u"Empresa", &E::msBaseDados},
      {u"Ligação", u"User", &E::msUtilizadorBD},
      {u"Ligação", u"Password", &E::msPasswordBD},
      {u"Bases Dados", u"BDMaster", &E::msBDMaster},
      {u"Bases Dados", u"BD1", &E::msBD1},
      {u"Bases Dados", u"BD2", &E::msBD2},
      {u"Retificativos", u"Documentos", &E::msDocumentos},
      {u"Retificativos", u"DocumentosPesquisa", &E::msDocumentosPesquisa},
      {u"Retificativos", u"MotivoCredito", &E::msMotivoCredito},
  };
  return kChaves;
}

void LerConfiguracao(const Text& sFicheiro, const Text& sEmpresa, Solucao::Estado& estado) {
  const Text ficheiro = FicheiroALer(sFicheiro, sEmpresa);
  if (ficheiro.empty()) {
    for (const ChaveConfiguracao& chave : ChavesConfiguracao()) estado.*chave.campo = Text();
    return;
  }
  cInifile ini;
  ini.let_Path(ficheiro);
  const char16_t* seccao_atual = nullptr;
  for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
    if (seccao_atual == nullptr || Text(seccao_atual) != chave.seccao) {
      ini.let_Section(chave.seccao);
      seccao_atual = chave.seccao;
    }
    ini.let_Key(chave.chave);
    estado.*chave.campo = ini.get_Value();
  }
}

LocalizacaoConfiguracao LerConfiguracaoDaEmpresa(ComponentFactory& factory,
                                                 Solucao::Estado& estado) {
  LocalizacaoConfiguracao local = LocalizarConfiguracao(factory, estado.msEmpresa);
  estado.msFicheiroConfig = local.ficheiro;
  LerConfiguracao(estado.msFicheiroConfig, estado.msEmpresa, estado);
  return local;
}

}  // namespace brevantor
