// The warnings of a configuration file that the plug-in will misread, each
// on its line.
#include "avisos_configuracao.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "plugin/configuracao.h"
#include "plugin/diagnostico_configuracao.h"
#include "support/temp_folder.h"

namespace brevantor::ferramenta {
namespace {

using ::testing::HasSubstr;

TEST(AvisosConfiguracaoTest, EachMisreadingIsToldOnItsLine) {
  struct Caso {
    const char* ficheiro;
    size_t linha;        // of the last warning expected; 0: none
    const char* indica;  // what that warning says
  } casos[] = {
      {"[Liga\xe7\xe3o]\r\nServidor=x\r\n[Retificativos]\r\nDocumentos=NC,1;NCA,2\r\n"
       "DocumentosPesquisa=FA,1;FT,2;\r\n",
       0, ""},
      {"[Api Next]\nLogin=a\n[Liga\xc3\xa7\xc3\xa3o]\nServidor=x\n", 3, "written in UTF-8"},
      {"\xef\xbb\xbf[Api Next]\nLogin=a\n", 1, "byte-order mark"},
      {"[Ligacao]\nServidor=x\n", 1, "differs in its accents"},
      {"[LIGA\xc7\xc3O]\nServidor=x\n", 0, ""},
      {"[Retificativos]\nDocumentos=NC;NCA,2;\n", 2, "\"NC\" has no \",\""},
      {"[Retificativos]\nDocumentosPesquisa=FA;FT,2;\n", 2, "Subscript out of range"},
      {"[Retificativos]\nDocumentosPesquisa=FA,1; FT,2;\n", 2, "blanks around"},
      {"[Retificativos]\nDocumentos=FA, 1;\n", 2, "no document matches it"},
      {"[Retificativos]\nDocumentosPesquisa=FA,1;FT,2\n", 2, "\"FT,2\" has no \";\" after it"},
      // Another section's keys of the same names are not the plug-in's.
      {"[Outra]\nDocumentos=NC\n", 0, ""},
  };
  for (const Caso& caso : casos) {
    std::vector<AvisoConfiguracao> avisos = AvisosDaConfiguracao(caso.ficheiro);
    // The warning of a file without [Ligação], of no line (below).
    std::erase_if(avisos, [](const AvisoConfiguracao& a) { return a.linha == 0; });
    if (caso.linha == 0) {
      EXPECT_TRUE(avisos.empty()) << caso.ficheiro << avisos.front().texto;
      continue;
    }
    ASSERT_FALSE(avisos.empty()) << caso.ficheiro;
    EXPECT_EQ(avisos.back().linha, caso.linha) << caso.ficheiro;
    EXPECT_THAT(avisos.back().texto, HasSubstr(caso.indica)) << caso.ficheiro;
  }
  // A UTF-8 file: one warning for the file and one for the section lost.
  const auto utf8 = AvisosDaConfiguracao("[Liga\xc3\xa7\xc3\xa3o]\nServidor=x\n");
  ASSERT_EQ(utf8.size(), 2u);
  EXPECT_THAT(utf8[1].texto,
              HasSubstr("sees \"[Liga\xc3\x83\xc2\xa7\xc3\x83\xc2\xa3o]\", not [Ligação]"));
  EXPECT_THAT(utf8[1].texto, HasSubstr("Servidor, Empresa, User, Password read as empty"));
}

TEST(AvisosConfiguracaoTest, AFileWithoutTheConnectionSectionHasAWarningOfThatSection) {
  struct Caso {
    const char* ficheiro;
    bool sem_seccao;
  } casos[] = {
      {"[Retificativos]\nDocumentos=NC,1;\n", true},
      {"", true},
      {"[Outra]\nServidor=x\n", true},
      {"[LIGA\xc7\xc3O]\nServidor=x\n", false},
      // Misread, and warned of on its line.
      {"[Ligacao]\nServidor=x\n", false},
      {"[Liga\xc3\xa7\xc3\xa3o]\nServidor=x\n", false},
  };
  for (const Caso& caso : casos) {
    size_t sem_linha = 0;
    for (const AvisoConfiguracao& aviso : AvisosDaConfiguracao(caso.ficheiro)) {
      if (aviso.linha != 0) continue;
      ++sem_linha;
      EXPECT_EQ(aviso.seccao, u"Ligação");
      EXPECT_EQ(aviso.chave, u"");
      EXPECT_THAT(aviso.texto, HasSubstr("Servidor, Empresa, User, Password read as empty"));
    }
    EXPECT_EQ(sem_linha, caso.sem_seccao ? 1u : 0u) << caso.ficheiro;
  }
}

// The entries of a document list as the plug-in splits it.
std::vector<Text> Entradas(const Text& lista) {
  std::vector<Text> entradas;
  for (size_t inicio = 0; inicio <= lista.size();) {
    size_t fim = lista.find(u';', inicio);
    if (fim == Text::npos) fim = lista.size();
    entradas.push_back(lista.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return entradas;
}

std::string Utf16(const std::u16string& texto) {
  std::string bytes = "\xff\xfe";
  for (char16_t c : texto) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Each variant of the file is read by the plug-in's own reading (through the
// profile functions) and warned of by the tool: the values read are the
// ones the diagnosis tells, a section warned of as read as empty was read
// as empty, an entry warned of is one of the list the plug-in read, and the
// warnings stand on the lines where the profile functions split the file.
TEST(AvisosConfiguracaoTest, TheWarningsDescribeWhatThePluginRead) {
  const std::string pesquisa_longa = [] {
    std::string lista;
    while (lista.size() < 250) lista += "FA,1;";
    return lista + "FT,2;";  // its ";" is the 255th character, beyond what a read takes
  }();
  struct Caso {
    const char* nome;
    std::string ficheiro;
    const char16_t* servidor;  // as the plug-in read it
    const char16_t* documentos;
    const char16_t* pesquisa;
    std::vector<size_t> linhas;  // of the warnings, in order; 0: of no line
  } casos[] = {
      {"crlf",
       "[Liga\xe7\xe3o]\r\nServidor=x\r\n[Retificativos]\r\nDocumentos=NC,1;\r\n"
       "DocumentosPesquisa=FA,1;\r\n",
       u"x",
       u"NC,1;",
       u"FA,1;",
       {}},
      {"lone carriage returns",
       "[Liga\xe7\xe3o]\rServidor=x\r[Retificativos]\rDocumentos=NC;\rDocumentosPesquisa=FA,1\r",
       u"x",
       u"NC;",
       u"FA,1",
       {4, 5}},
      {"a lone carriage return among line feeds",
       "[Liga\xe7\xe3o]\nServidor=x\n[Retificativos]\rDocumentos=NC;\n",
       u"x",
       u"NC;",
       u"",
       {4}},
      {"capitals of Windows-1252",
       "[LIGA\xc7\xc3O]\nSERVIDOR=x\n[retificativos]\ndocumentos=NC,1;\n",
       u"x",
       u"NC,1;",
       u"",
       {}},
      {"blanks inside the brackets", "[ Liga\xe7\xe3o ]\nServidor=x\n", u"x", u"", u"", {}},
      {"quoted values",
       "[Liga\xe7\xe3o]\nServidor=\"x\"\n[Retificativos]\nDocumentosPesquisa='FA,1;'\n",
       u"x",
       u"",
       u"FA,1;",
       {}},
      {"a section again",
       "[Liga\xe7\xe3o]\nServidor=x\n[Retificativos]\nDocumentos=NC,1;\n[Retificativos]\n"
       "Documentos=NC;\n",
       u"x",
       u"NC,1;",
       u"",
       {5}},
      {"a key again",
       "[Liga\xe7\xe3o]\nServidor=x\nServidor=y\n[Retificativos]\nDocumentos=NC;\n",
       u"x",
       u"NC;",
       u"",
       {3, 5}},
      {"a list longer than a read takes",
       "[Liga\xe7\xe3o]\nServidor=x\n[Retificativos]\nDocumentosPesquisa=" + pesquisa_longa + "\n",
       u"x",
       u"",
       nullptr,
       {4}},
      {"UTF-16",
       Utf16(u"[Ligação]\r\nServidor=x\r\n[Retificativos]\r\nDocumentos=NC;\r\n"),
       u"x",
       u"NC;",
       u"",
       {4}},
      {"UTF-8", "[Liga\xc3\xa7\xc3\xa3o]\nServidor=x\n", u"", u"", u"", {1, 1}},
      {"byte-order mark", "\xef\xbb\xbf[Liga\xe7\xe3o]\nServidor=x\n", u"", u"", u"", {1, 0}},
      {"other accents", "[Ligacao]\nServidor=x\n", u"", u"", u"", {1}},
      {"no connection section", "[Retificativos]\nDocumentos=NC,1;\n", u"", u"NC,1;", u"", {0}},
  };
  test_support::TempFolder pasta;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    pasta.Write("KAVEN.T", caso.ficheiro);
    Solucao::Estado lido;
    LerConfiguracao(FromUtf8(pasta.PathOf("KAVEN.T")), u"T", lido);
    EXPECT_EQ(lido.msServidor, caso.servidor);
    EXPECT_EQ(lido.msDocumentos, caso.documentos);
    EXPECT_EQ(lido.msDocumentosPesquisa,
              caso.pesquisa ? Text(caso.pesquisa) : FromUtf8(pesquisa_longa.substr(0, 254)));

    const DiagnosticoConfiguracao diagnostico = DiagnosticarConfiguracao(caso.ficheiro);
    for (const ChaveDiagnosticada& chave : diagnostico.chaves) {
      EXPECT_EQ(chave.valor, lido.*chave.chave->campo) << ToUtf8(chave.chave->chave);
    }

    const std::vector<AvisoConfiguracao> avisos = AvisosDaConfiguracao(caso.ficheiro);
    std::vector<size_t> linhas;
    for (const AvisoConfiguracao& aviso : avisos) {
      linhas.push_back(aviso.linha);
      if (!aviso.seccao.empty() && aviso.chave.empty()) {
        for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
          if (chave.seccao == aviso.seccao) {
            EXPECT_EQ(lido.*chave.campo, u"") << aviso.texto;
          }
        }
      }
      for (const auto& [nome, lista] :
           {std::pair{u"Documentos", &lido.msDocumentos},
            std::pair{u"DocumentosPesquisa", &lido.msDocumentosPesquisa}}) {
        if (!aviso.texto.starts_with(ToUtf8(nome) + ": ")) continue;
        const size_t aspa = aviso.texto.find('"');
        const Text entrada =
            FromUtf8(aviso.texto.substr(aspa + 1, aviso.texto.find('"', aspa + 1) - aspa - 1));
        EXPECT_THAT(Entradas(*lista), ::testing::Contains(entrada)) << aviso.texto;
        EXPECT_EQ(aviso.linha, diagnostico.Chave(u"Retificativos", nome).linha) << aviso.texto;
      }
    }
    EXPECT_EQ(linhas, caso.linhas);
  }
}

}  // namespace
}  // namespace brevantor::ferramenta
