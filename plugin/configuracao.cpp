// Locating and reading the company's configuration file.
#include "inifile/cinifile.h"
#include "platform/module_folder.h"
#include "plugin/solucao.h"

namespace brevantor {
namespace {

// A company code that holds a path separator or a NUL would name a file
// outside the configuration folder; such a code reads as a missing file.
bool CodigoDeEmpresaSeguro(const Text& sEmpresa) {
  return sEmpresa.find_first_of(Text(u"/\\\0", 3)) == Text::npos;
}

}  // namespace

void Solucao::pLerConfiguracao() {
  Estado& e = *estado_;
  const Text separador = PathSeparator();

  Text pasta = factory_->CriarPastaBase()->ObterPasta();
  pasta += separador + u"dorvane";
  if (!factory_->CriarSistemaFicheiros()->PastaExiste(pasta)) pasta = ModuleFolder();
  e.msFicheiroConfig = pasta + separador + u"KAVEN." + e.msEmpresa;

  struct Chave {
    const char16_t* seccao;
    const char16_t* chave;
    Text Estado::*campo;
  };
  static const Chave kChaves[] = {
      {u"Api Next", u"password", &Estado::msApiPassword},
      {u"Api Next", u"Login", &Estado::msApiLogin},
      {u"Api Next", u"Empresa", &Estado::msApiEmpresa},
      {u"Api Next", u"perclog", &Estado::msApiPercLog},
      {u"Api Next", u"PercWindows", &Estado::msApiPercWindows},
      {u"Ligação", u"Servidor", &Estado::msServidor},
      {u"Ligação", u"Empresa", &Estado::msBaseDados},
      {u"Ligação", u"User", &Estado::msUtilizadorBD},
      {u"Ligação", u"Password", &Estado::msPasswordBD},
      {u"Bases Dados", u"BDMaster", &Estado::msBDMaster},
      {u"Bases Dados", u"BD1", &Estado::msBD1},
      {u"Bases Dados", u"BD2", &Estado::msBD2},
      {u"Retificativos", u"Documentos", &Estado::msDocumentos},
      {u"Retificativos", u"DocumentosPesquisa", &Estado::msDocumentosPesquisa},
      {u"Retificativos", u"MotivoCredito", &Estado::msMotivoCredito},
  };

  if (!CodigoDeEmpresaSeguro(e.msEmpresa)) {
    for (const Chave& chave : kChaves) e.*chave.campo = Text();
    return;
  }

  cInifile ini;
  ini.let_Path(e.msFicheiroConfig);
  const char16_t* seccao_atual = nullptr;
  for (const Chave& chave : kChaves) {
    if (seccao_atual == nullptr || Text(seccao_atual) != chave.seccao) {
      ini.let_Section(chave.seccao);
      seccao_atual = chave.seccao;
    }
    ini.let_Key(chave.chave);
    e.*chave.campo = ini.get_Value();
  }
}

}  // namespace brevantor
