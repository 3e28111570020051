#include "dal/odbc/string_ligacao.h"

namespace brevantor {
namespace {

// A value that the connection string would otherwise read as more than one
// value or as part of its keyword (a ";", a quote, a "=" at its start,
// blanks or line breaks at its ends) is quoted as OLE DB quotes it: between
// double quotes with inner double quotes doubled, or between single quotes
// when it holds double quotes and no single quote.
bool EspacoNaPonta(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

Text ValorDaLigacao(const Text& valor) {
  bool precisa = valor.find_first_of(u";'\"") != Text::npos ||
                 (!valor.empty() && (valor.front() == u'=' || EspacoNaPonta(valor.front()) ||
                                     EspacoNaPonta(valor.back())));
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

}  // namespace

Text ComporStringLigacao(const Text& sProvider, const Text& sDataProvider, const Text& sServidor,
                         const Text& sBaseDados, const Text& sUtilizador, const Text& sPassword) {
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

}  // namespace brevantor
