#include "plugin/string_ligacao.h"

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
