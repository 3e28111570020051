// The rules of the document lists and of the reference text.
#include "plugin/listas_documentos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/error_numbers.h"

namespace brevantor {
namespace {

TEST(DocumentoNaListaTest, MatchesWholeEntries) {
  struct Caso {
    const char16_t* lista;
    const char16_t* tipo;
    const char16_t* serie;
    bool elegivel;
  };
  const Caso casos[] = {
      {u"NC,1;NCA,2;", u"NC", u"1", true},
      {u"NC,1;NCA,2", u"NCA", u"2", true},      // the last ";" may be left out
      {u"NC,1;NCA,2;", u"NC", u"  1  ", true},  // only the series is trimmed
      {u"NC,1;NCA,2;", u"nc", u"1", false},
      {u"NC,1;NCA,2;", u"NC", u"2", false},
      // A document whose key only occurs inside an entry is not listed.
      {u"NC,1;NCA,2;", u"C", u"1", false},
      {u"NC,1;NCA,2;", u"A", u"2", false},
      {u"", u"NC", u"1", false},
      {u"", u"", u"", false},
      {u" NC,1;", u"NC", u"1", false},  // the list is not trimmed
      {u"NC,1 ;", u"NC", u"1", false},
      {u";;NC,1;;", u"NC", u"1", true},
      // A key holding a ";" spans entries and is never one of them.
      {u";;;;;;;;;,;;", u";;", u"", false},
      {u"NC,1;X,2;", u"NC", u"1;X", false},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(DocumentoNaLista(caso.lista, caso.tipo, caso.serie), caso.elegivel)
        << ToUtf8(caso.lista) << " / " << ToUtf8(caso.tipo) << "," << ToUtf8(caso.serie);
  }
}

TEST(ParesDePesquisaTest, ElementsFollowedBySemicolon) {
  using Pares = std::vector<DalComandos::ParPesquisa>;
  struct Caso {
    const char16_t* lista;
    Pares pares;
  };
  const Caso casos[] = {
      {u"FA,1;FT,2;", {{u"FA", u"1"}, {u"FT", u"2"}}},
      {u"FA,1;FT,2", {{u"FA", u"1"}}},
      {u"FA,1", {}},
      {u";;FA,1;", {{u"FA", u"1"}}},
      {u"FA,1,X;", {{u"FA", u"1"}}},
      {u"FA, 1;", {{u"FA", u" 1"}}},
      {u"FA,;", {{u"FA", u""}}},
      {u"", {}},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(ParesDePesquisa(caso.lista), caso.pares) << ToUtf8(caso.lista);
  }
}

TEST(ParesDePesquisaTest, ElementWithoutSeriesFails) {
  for (const char16_t* lista : {u"FA;FT,2;", u"FA,1;XX;"}) {
    try {
      ParesDePesquisa(lista);
      ADD_FAILURE() << ToUtf8(lista);
    } catch (const Failure& falha) {
      EXPECT_EQ(falha.Number(), error_number::kSubscriptOutOfRange);
      EXPECT_FALSE(falha.Description().empty());
    }
  }
  // The text after the last ";" is never looked at.
  EXPECT_NO_THROW(ParesDePesquisa(u"FA,1;XX"));
}

TEST(JuntarItemTest, BuildsTheReference) {
  struct Caso {
    std::vector<Text> itens;
    Text referencia;
  };
  const Caso casos[] = {
      {{u"FT-2-15-2022;", u"FA-1-3-2022;", u"FT-2-15-2022;"}, u"FT-2-15-2022;FA-1-3-2022;"},
      {{u"FT-2-15-2022;", u"FT-2-15-2022;"}, u"FT-2-15-2022;"},
      // A shorter item inside a longer one is still a new item.
      {{u"FA-1-12-2022;", u"A-1-12-2022;"}, u"FA-1-12-2022;A-1-12-2022;"},
      {{u"FA-1-12-2022;", u"A-1-12-2022;", u"A-1-12-2022;"}, u"FA-1-12-2022;A-1-12-2022;"},
      // Five items of 13 characters: four whole and 8 characters of the fifth.
      {{u"FT-2-11-2022;", u"FT-2-12-2022;", u"FT-2-13-2022;", u"FT-2-14-2022;", u"FT-2-15-2022;",
        u"FT-2-16-2022;"},
       u"FT-2-11-2022;FT-2-12-2022;FT-2-13-2022;FT-2-14-2022;FT-2-15-"},
  };
  for (const Caso& caso : casos) {
    Text referencia;
    for (const Text& item : caso.itens) JuntarItem(referencia, item);
    EXPECT_EQ(referencia, caso.referencia);
  }
  EXPECT_EQ(ItemDeReferencia(u"FT", u"2", u"15", u"2022"), u"FT-2-15-2022;");
}

}  // namespace
}  // namespace brevantor
