// The warnings of a configuration file that the plug-in will misread, each
// on its line.
#include "avisos_configuracao.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace brevantor::ferramenta
