// The two forms of explain's report.
#include <string>
#include <string_view>

#include "empresa_saida.h"
#include "explicar.h"
#include "json.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

// kFalhou is also the value an Explicacao starts with, so an explanation that stopped before
// reaching an outcome is named "failed".
const char* NomeDoResultado(ResultadoExplicacao resultado) {
  switch (resultado) {
    case ResultadoExplicacao::kGravaria:
      return "would-write";
    case ResultadoExplicacao::kNaoElegivel:
      return "not-eligible";
    case ResultadoExplicacao::kNaoEncontrado:
      return "not-found";
    case ResultadoExplicacao::kFalhou:
      break;
  }
  return "failed";
}

// Without a built Gravacao there is nothing to compare and the answer is false. A NULL in the
// header differs from every text, the empty one included, so writing "" over NULL counts as a
// change.
bool MudaOCabecalho(const Explicacao& e) {
  return e.gravacao &&
         (e.referencia_atual != e.gravacao->referencia || e.motivo_atual != e.gravacao->motivo);
}

// Used for the failed outcome alone; in the others Explicar adds no box.
void EscreverCaixas(const Explicacao& e, std::ostream& saida) {
  // A refused or untried open puts no "open" box in the list, so its silence has to be told in
  // words.
  if (!e.empresa.aberta && !e.empresa.falha_mostrada) {
    saida << "  ConnectionOpen shows no message box and answers False\n";
  }
  bool caixa_ao_gravar = false;
  for (const Caixa& caixa : e.caixas) {
    // quando is a pointer to characters; the string_view makes this compare the text and not the
    // addresses.
    const bool ao_gravar = std::string_view(caixa.quando) == "save";
    caixa_ao_gravar = caixa_ao_gravar || ao_gravar;
    saida << (ao_gravar ? "  saving this document shows the box "
                        : "  ConnectionOpen shows the box ")
          << Aspas(caixa.titulo) << ": " << Aspas(caixa.texto) << "\n";
  }
  // Any failure after the database opened comes with a "save" box, so this is reached only when
  // the open failed and Explicar added no box for the save.
  if (!caixa_ao_gravar) {
    saida << "  saving this document shows nothing and writes nothing (it is not listed in "
             "Documentos)\n";
  }
}

// Follows the order of Explicar's steps, entry, header row, lines, and returns at the first one
// without a result, since the later ones then have nothing to show.
void EscreverDocumento(const Explicacao& e, std::ostream& saida) {
  saida << "Document\n";
  if (e.entrada) {
    saida << "  eligible: yes, entry " << Aspas(*e.entrada) << " of Documentos "
          << Aspas(e.empresa.ligacao.EstadoAtual().msDocumentos) << "\n";
  } else {
    saida << "  eligible: no, type " << Aspas(e.chave.tipo) << " and series "
          << Aspas(e.chave.serie) << " are not an entry of Documentos "
          << Aspas(e.empresa.ligacao.EstadoAtual().msDocumentos) << "\n";
    return;
  }
  if (!e.cabecalho_encontrado) {
    saida << "  header row: not found in DOCGCCAB\n";
    return;
  }
  saida << "  header row: found, customer (TERCEIRO) " << AspasOuNull(e.terceiro) << "\n"
        << "  current REFERENCE: " << AspasOuNull(e.referencia_atual) << "\n"
        << "  current REASON:    " << AspasOuNull(e.motivo_atual) << "\n";
  saida << "Lines (DocumentosPesquisa "
        << Aspas(e.empresa.ligacao.EstadoAtual().msDocumentosPesquisa)
        << (e.pesquisa == Pesquisa::kAteAoDocumento
                ? ", documents dated on or before this one, this one excluded"
                : ", documents of any date, this one included")
        << ")\n";
  if (e.linhas.empty()) saida << "  no live line looked up\n";
  // The lines are kept apart from the built texts, so they can be listed even where no Gravacao
  // came out. An empty item means that the search found no document for that article.
  for (size_t i = 0; i < e.linhas.size(); ++i) {
    saida << "  " << i + 1 << ". article " << Aspas(e.linhas[i].artigo) << ": "
          << (e.linhas[i].item ? Aspas(*e.linhas[i].item) : std::string("no document found"))
          << "\n";
  }
}

}  // namespace

void EscreverExplicacao(const Explicacao& e, std::ostream& saida) {
  saida << "Company " << Aspas(e.empresa.empresa) << ", document " << TextoDaChave(e.chave)
        << " (type " << Aspas(e.chave.tipo) << ", number " << e.chave.numero << ", series "
        << Aspas(e.chave.serie) << ", year " << e.chave.ano << ")\n";
  EscreverConfiguracao(e.empresa, saida, true);
  EscreverLigacao(e.empresa, saida);
  // While the database is closed the entry is never looked up, and the section would wrongly say
  // that the document is not eligible.
  if (e.empresa.aberta) EscreverDocumento(e, saida);
  saida << "Result\n";
  // The texts are built before the check that the update finds the row, so having them does not
  // prove a write; only the outcome does.
  if (e.gravacao && e.resultado == ResultadoExplicacao::kGravaria) {
    saida << "  REFERENCE written: " << Aspas(e.gravacao->referencia) << "\n"
          << "  REASON written:    " << Aspas(e.gravacao->motivo) << "\n";
  } else if (e.gravacao) {
    // Built, but the save's update would not find the row.
    saida << "  REFERENCE built:   " << Aspas(e.gravacao->referencia) << "\n"
          << "  REASON built:      " << Aspas(e.gravacao->motivo) << "\n";
  }
  switch (e.resultado) {
    case ResultadoExplicacao::kGravaria:
      // Equal values change only the remark: the hook writes all the same, and the exit code stays
      // 0.
      saida << "  would write"
            << (MudaOCabecalho(e) ? "" : " (the header already holds these values)") << "\n";
      break;
    case ResultadoExplicacao::kNaoElegivel:
      saida << "  not eligible: the save hook writes nothing\n";
      break;
    case ResultadoExplicacao::kNaoEncontrado:
      saida << "  not found: the save hook writes nothing\n";
      break;
    case ResultadoExplicacao::kFalhou:
      saida << "  failed: " << Aspas(e.falha.value_or(Text())) << "\n";
      EscreverCaixas(e, saida);
      break;
  }
}

// The writer puts out each part as it is called, so every key must get its one value at once; that
// is why each optional part has a branch that writes null.
void EscreverExplicacaoJson(const Explicacao& e, std::ostream& saida) {
  const EmpresaAberta& empresa = e.empresa;
  EscritorJson json(saida);
  json.AbrirObjeto();
  json.Chave("company").Texto(empresa.empresa);
  json.Chave("document");
  EscreverChaveJson(json, e.chave);

  EscreverConfiguracaoJson(empresa, json, true);
  EscreverLigacaoJson(empresa, json);

  // Null means that eligibility was not examined because the database did not open.
  json.Chave("eligible");
  if (empresa.aberta) {
    json.Booleano(e.entrada.has_value());
  } else {
    json.Nulo();
  }
  json.Chave("matched_entry").TextoOuNulo(e.entrada);
  json.Chave("header_found");
  // With an entry but a failure before the row was found, whether the row exists is unknown, hence
  // null. A search that ended without a row has the outcome kNaoEncontrado and gives false.
  if (e.entrada && (e.cabecalho_encontrado || e.resultado != ResultadoExplicacao::kFalhou)) {
    json.Booleano(e.cabecalho_encontrado);
  } else {
    json.Nulo();
  }
  json.Chave("customer").TextoOuNulo(e.terceiro);
  // Null here means that no header row was read; a null inside the object means that the column
  // itself is NULL.
  json.Chave("current");
  if (e.cabecalho_encontrado) {
    json.AbrirObjeto();
    json.Chave("reference").TextoOuNulo(e.referencia_atual);
    json.Chave("reason").TextoOuNulo(e.motivo_atual);
    json.FecharObjeto();
  } else {
    json.Nulo();
  }
  // A step not reached leaves this list empty, not null; "boxes" below works alike.
  json.Chave("lines").AbrirLista();
  for (const LinhaReferenciada& linha : e.linhas) {
    json.AbrirObjeto();
    json.Chave("article").Texto(linha.artigo);
    json.Chave("document").TextoOuNulo(linha.item);
    json.FecharObjeto();
  }
  json.FecharLista();
  json.Chave("result");
  // Present whenever the texts were built, even if the outcome is "failed", so a script must read
  // "outcome" to know whether they would be written.
  if (e.gravacao) {
    json.AbrirObjeto();
    json.Chave("reference").Texto(e.gravacao->referencia);
    json.Chave("reason").Texto(e.gravacao->motivo);
    json.Chave("changes_header").Booleano(MudaOCabecalho(e));
    json.FecharObjeto();
  } else {
    json.Nulo();
  }
  json.Chave("boxes").AbrirLista();
  for (const Caixa& caixa : e.caixas) {
    json.AbrirObjeto();
    json.Chave("when").Texto(FromUtf8(caixa.quando));
    json.Chave("title").Texto(caixa.titulo);
    json.Chave("text").Texto(caixa.texto);
    json.FecharObjeto();
  }
  json.FecharLista();
  json.Chave("search").Texto(e.pesquisa == Pesquisa::kAteAoDocumento ? u"as-of-document"
                                                                     : u"any-date");
  json.Chave("outcome").Texto(FromUtf8(NomeDoResultado(e.resultado)));
  // Set only for the failed outcome; not eligible and not found are answers, not errors, and leave
  // it null.
  json.Chave("error").TextoOuNulo(e.falha);
  json.FecharObjeto();
}

}  // namespace brevantor::ferramenta
