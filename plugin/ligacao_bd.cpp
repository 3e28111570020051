// Opening and closing the company database.
#include "plugin/solucao.h"

namespace brevantor {
namespace {

// A value that the connection string would otherwise read as more than one
// value (a ";", a quote, blanks at its ends) is quoted as OLE DB quotes it:
// between double quotes with inner double quotes doubled, or between single
// quotes when it holds double quotes and no single quote.
Text ValorDaLigacao(const Text& valor) {
  bool precisa = valor.find_first_of(u";'\"") != Text::npos ||
                 (!valor.empty() && (valor.front() == u' ' || valor.back() == u' ' ||
                                     valor.front() == u'\t' || valor.back() == u'\t'));
  if (!precisa) return valor;
  bool tem_aspas = valor.find(u'"') != Text::npos;
  if (tem_aspas && valor.find(u'\'') == Text::npos) return u"'" + valor + u"'";
  Text citado = u"\"";
  for (char16_t c : valor) {
    citado += c;
    if (c == u'"') citado += u'"';
  }
  return citado + u"\"";
}

// Replaces every occurrence of segredo in texto.
Text SemSegredo(Text texto, const Text& segredo) {
  if (segredo.empty()) return texto;
  for (auto pos = texto.find(segredo); pos != Text::npos; pos = texto.find(segredo, pos + 3)) {
    texto.replace(pos, segredo.size(), u"***");
  }
  return texto;
}

}  // namespace

Text Solucao::pStringLigacao(const Text& sProvider, const Text& sDataProvider,
                             const Text& sServidor, const Text& sBaseDados,
                             const Text& sUtilizador, const Text& sPassword) {
  Text s = u"Provider=" + ValorDaLigacao(sProvider) + u";Data Provider=" +
           ValorDaLigacao(sDataProvider) + u";Data Source=" + ValorDaLigacao(sServidor) +
           u";Initial Catalog=" + ValorDaLigacao(sBaseDados);
  if (!sPassword.empty() || !sUtilizador.empty()) {
    s += u";User Id=" + ValorDaLigacao(sUtilizador) + u";Password=" + ValorDaLigacao(sPassword) +
         u"; ";
  } else {
    s += u";Integrated Security=SSPI;";
  }
  return s;
}

bool Solucao::pLigarBaseDados() {
  Estado& e = *estado_;
  e.moDal = factory_->CriarDalLigacao();

  auto config = factory_->CriarConfigLigacao();
  config->CarregarFicheiro(e.msFicheiroConfig);
  auto ler_definicoes = [&] {
    e.msServidor = config->ObterServidor();
    e.msBaseDados = config->ObterBaseDados();
    e.msUtilizadorBD = config->ObterUtilizador();
    e.msPasswordBD = config->ObterPassword();
  };
  ler_definicoes();
  if (e.msServidor.empty() || e.msBaseDados.empty() || e.msUtilizadorBD.empty()) {
    config->DefinirModo(false);
    config->RecolherDefinicoes();
    ler_definicoes();
  }

  Text ligacao = pStringLigacao(u"MSDataShape", u"SQLOLEDB", e.msServidor, e.msBaseDados,
                                e.msUtilizadorBD, e.msPasswordBD);
  try {
    return e.moDal->AbrirLigacao(ligacao);
  } catch (const Failure& falha) {
    // Whatever the component says, the user never sees the password or the
    // connection string.
    Text descricao = SemSegredo(SemSegredo(falha.Description(), ligacao), e.msPasswordBD);
    throw Failure(falha.Number(), falha.Source(), descricao);
  }
}

bool Solucao::pDesligarBaseDados() {
  try {
    if (estado_->moDal) estado_->moDal->FecharLigacao();
  } catch (...) {
    // A close that fails leaves nothing to do.
  }
  estado_->moDal.reset();
  return true;
}

}  // namespace brevantor
