#include "fixture_rows.h"

namespace brevantor::db_test {

void Inserir(const BaseDados& base, const Cabecalho& c) {
  // PostgreSQL takes a text for a DATE column only through a cast, which
  // SQLite would turn into a number.
  const Text data = base.motor() == Motor::kPostgresql ? u"CAST(? AS DATE)" : u"?";
  base.Executar(
      u"INSERT INTO DOCGCCAB (TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, NVIAS, DATA, REFERENCE, "
      u"REASON, TOTAL) VALUES (?, ?, ?, ?, ?, ?, " +
          data + u", ?, ?, 12.5)",
      {Variant::String(c.tipo), Variant::String(c.serie), Variant::I4(c.numero), Variant::I2(c.ano),
       Variant::String(c.terceiro), Variant::I2(c.vias), Variant::String(c.data), c.reference,
       c.reason});
}

void Inserir(const BaseDados& base, const Linha& l) {
  base.Executar(
      u"INSERT INTO DOCGCLIN (TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA, ARTIGO, LINANU) "
      u"VALUES (?, ?, ?, ?, ?, ?, ?)",
      {Variant::String(l.tipo), Variant::String(l.serie), Variant::I4(l.numero), Variant::I2(l.ano),
       Variant::I4(l.ordem), Variant::String(l.artigo), Variant::I2(l.anulada)});
}

void InserirDocumento(const BaseDados& base, const Cabecalho& c, const Text& artigo) {
  Inserir(base, c);
  Linha l;
  l.tipo = c.tipo;
  l.serie = c.serie;
  l.numero = c.numero;
  l.ano = c.ano;
  l.artigo = artigo;
  Inserir(base, l);
}

void CriarGatilhoRecusa(const BaseDados& base) {
  if (base.motor() == Motor::kSqlite) {
    base.Executar(
        u"CREATE TRIGGER TR_RECUSA BEFORE UPDATE ON DOCGCCAB WHEN NEW.REASON = 'RECUSAR' "
        u"BEGIN SELECT RAISE(ABORT, 'Documento bloqueado'); END");
  } else {
    base.Executar(
        u"CREATE FUNCTION F_RECUSA() RETURNS trigger AS $$ BEGIN "
        u"IF NEW.REASON = 'RECUSAR' THEN RAISE EXCEPTION 'Documento bloqueado'; END IF; "
        u"RETURN NEW; END $$ LANGUAGE plpgsql");
    base.Executar(
        u"CREATE TRIGGER TR_RECUSA BEFORE UPDATE ON DOCGCCAB FOR EACH ROW "
        u"EXECUTE FUNCTION F_RECUSA()");
  }
}

}  // namespace brevantor::db_test
