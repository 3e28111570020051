// The company's configuration and connection, as explain and check report
// them.
#include "empresa_saida.h"

#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

// kNenhum leaves the switch for the last return, and so would a Login value added without a case
// of its own: it would be reported as "none".
const char* NomeDoLogin(Login login) {
  switch (login) {
    case Login::kSql:
      return "sql";
    case Login::kIntegrada:
      return "integrated";
    case Login::kNenhum:
      break;
  }
  return "none";
}

}  // namespace

void EscreverConfiguracao(const EmpresaAberta& empresa, std::ostream& saida, bool com_valores) {
  saida << "Configuration\n";
  // The file name is empty until the open reports the configuration as read, so an open that
  // stopped earlier gives the heading alone.
  if (empresa.ficheiro.empty()) return;
  // A file that was read gets no remark. The last text serves every state other than kRead and
  // kMissing, so a new state would be described by it too.
  saida << "  file: " << Aspas(empresa.ficheiro)
        << (empresa.estado_ficheiro == ProfileFileState::kRead ? ""
            : empresa.estado_ficheiro == ProfileFileState::kMissing
                ? " (there is no such file: every value is empty)"
                : " (the plug-in does not read it: it is not a regular file, or larger than "
                  "the reader takes; every value is empty)")
        << "\n";
  if (empresa.na_pasta_dorvane) {
    saida << "  why:  the folder " << Aspas(empresa.pasta_dorvane) << " exists\n";
  } else {
    saida << "  why:  the folder " << Aspas(empresa.pasta_dorvane)
          << " does not exist, so the library's own folder is used\n";
  }
  for (const AvisoConfiguracao& aviso : empresa.avisos) {
    // A line number above 0 is enough to find the place. Without one, the file, the section and,
    // if there is one, the key stand in for it, as in "[Ligação] Servidor".
    if (aviso.linha > 0) {
      saida << "  warning: line " << aviso.linha << ": " << aviso.texto << "\n";
    } else {
      saida << "  warning: " << Aspas(empresa.ficheiro) << " [" << ToUtf8(aviso.seccao) << "]"
            << (aviso.chave.empty() ? "" : " " + ToUtf8(aviso.chave)) << ": " << aviso.texto
            << "\n";
    }
  }
  // The warnings are written above this return, so a caller that leaves out the values still
  // reports them.
  if (!com_valores) return;
  // Section and key names come from the plug-in's own list of keys and are written bare; the
  // values come from the file and go through Aspas.
  for (const ValorConfiguracao& valor : empresa.valores) {
    // A password that is set shows the tool's mark, which is no value of it.
    saida << "  [" << ToUtf8(valor.seccao) << "] " << ToUtf8(valor.chave) << " = "
          << (valor.mascarado ? ToUtf8(valor.valor) : Aspas(valor.valor)) << "\n";
  }
}

// The target and the outcome are told apart: a target that was described may still be refused, and
// an open that ended before there was a target still gets its outcome line.
void EscreverLigacao(const EmpresaAberta& empresa, std::ostream& saida) {
  saida << "Connection\n";
  if (const auto& alvo = empresa.alvo) {
    // Both branches leave the line unfinished; the database name, common to both, ends it.
    if (alvo->fonte_odbc) {
      saida << "  target: ODBC data source " << Aspas(alvo->fonte);
    } else {
      saida << "  target: SQL Server host " << Aspas(alvo->servidor) << " through the ODBC driver "
            << Aspas(alvo->driver);
    }
    saida << ", database " << Aspas(alvo->base_dados) << "\n";
    switch (alvo->login) {
      case Login::kSql:
        saida << "  login:  SQL login, user " << Aspas(alvo->utilizador) << "\n";
        break;
      case Login::kIntegrada:
        saida << "  login:  integrated security"
              << (alvo->fonte_odbc ? " (the data source gets no user name or password)" : "")
              << "\n";
        break;
      case Login::kNenhum:
        saida << "  login:  none given (the data source's own)\n";
        break;
    }
  }
  if (empresa.aberta) {
    saida << "  database opened: yes\n";
  } else if (!empresa.ficheiro.empty()) {
    // With no file located neither yes nor no is written, as no open was reached. The refusal
    // appears only if the component kept one; other reasons are left to the report's caller.
    saida << "  database opened: no\n";
    if (empresa.recusa) saida << "  refused: " << Aspas(*empresa.recusa) << "\n";
  }
}

// Writes one member into an object that the caller has already opened, so the caller must also
// close it. The key is followed by exactly one value on either path, null or an object.
void EscreverConfiguracaoJson(const EmpresaAberta& empresa, EscritorJson& json, bool com_valores) {
  json.Chave("configuration");
  if (empresa.ficheiro.empty()) {
    json.Nulo();
  } else {
    json.AbrirObjeto();
    json.Chave("file").Texto(empresa.ficheiro);
    // Two flags tell three states: missing is false and false, read is true and true, and a file
    // that is there but that the plug-in does not read is true and false.
    json.Chave("file_exists").Booleano(empresa.estado_ficheiro != ProfileFileState::kMissing);
    json.Chave("file_read").Booleano(empresa.estado_ficheiro == ProfileFileState::kRead);
    json.Chave("dorvane_folder").Texto(empresa.pasta_dorvane);
    json.Chave("found_in").Texto(empresa.na_pasta_dorvane ? u"dorvane" : u"library");
    json.Chave("warnings").AbrirLista();
    for (const AvisoConfiguracao& aviso : empresa.avisos) {
      json.AbrirObjeto();
      // "line" and "section" exclude each other: a warning with a line has its number and a null
      // section, one without has a null line and its section.
      if (aviso.linha > 0) {
        json.Chave("line").Numero(static_cast<int64_t>(aviso.linha));
      } else {
        json.Chave("line").Nulo();
      }
      json.Chave("section").TextoOuNulo(aviso.linha > 0 ? std::nullopt
                                                        : std::optional(aviso.seccao));
      // The key does not depend on the line: it is given whenever the warning has one, though the
      // text report leaves it out for a warning with a line.
      json.Chave("key").TextoOuNulo(aviso.chave.empty() ? std::nullopt
                                                        : std::optional(aviso.chave));
      json.Chave("text").Texto(FromUtf8(aviso.texto));
      json.FecharObjeto();
    }
    json.FecharLista();
    // When the values are not asked for, the member "values" is absent, not null.
    if (com_valores) {
      json.Chave("values").AbrirLista();
      for (const ValorConfiguracao& valor : empresa.valores) {
        json.AbrirObjeto();
        json.Chave("section").Texto(valor.seccao);
        json.Chave("key").Texto(valor.chave);
        // AbrirEmpresa has already put the mask in place of a password, so nothing is hidden here;
        // a value added to the list elsewhere must come masked as well.
        json.Chave("value").Texto(valor.valor);
        json.FecharObjeto();
      }
      json.FecharLista();
    }
    json.FecharObjeto();
  }
}

void EscreverLigacaoJson(const EmpresaAberta& empresa, EscritorJson& json) {
  json.Chave("connection");
  if (const auto& alvo = empresa.alvo) {
    json.AbrirObjeto();
    json.Chave("kind").Texto(alvo->fonte_odbc ? u"odbc-data-source" : u"sql-server");
    // Of "data_source" and "driver" one is always null, as chosen by fonte_odbc; "server" is
    // written in both cases.
    json.Chave("data_source")
        .TextoOuNulo(alvo->fonte_odbc ? std::optional(alvo->fonte) : std::nullopt);
    json.Chave("driver").TextoOuNulo(alvo->fonte_odbc ? std::nullopt : std::optional(alvo->driver));
    json.Chave("server").Texto(alvo->servidor);
    json.Chave("database").Texto(alvo->base_dados);
    json.Chave("login").Texto(FromUtf8(NomeDoLogin(alvo->login)));
    // The user name counts only for a SQL login; for the other logins it is null whatever
    // utilizador holds.
    json.Chave("user").TextoOuNulo(alvo->login == Login::kSql ? std::optional(alvo->utilizador)
                                                              : std::nullopt);
    json.FecharObjeto();
  } else {
    json.Nulo();
  }
  // Outside the "connection" object, so that both members are there even when that is null.
  // "refused" is also null when the open ended in an exception, since recusa is set only for a
  // refusal.
  json.Chave("database_opened").Booleano(empresa.aberta);
  json.Chave("refused").TextoOuNulo(empresa.recusa);
}

}  // namespace brevantor::ferramenta
