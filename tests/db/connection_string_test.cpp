// Reading the OLE DB connection string and writing the ODBC one.
#include "dal/odbc/connection_string.h"

#include <gtest/gtest.h>

#include "dal/odbc/odbc_connect.h"

namespace brevantor {
namespace {

// A connection string, the keyword to look up in it and the value expected. The keywords are
// looked up in lower case, however the string writes them.
struct CasoValor {
  const char16_t* ligacao;
  const char16_t* keyword;
  const char16_t* esperado;
};

class ConnectionStringValueTest : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ConnectionStringValueTest, ReadsTheValue) {
  const CasoValor& c = GetParam();
  auto value = ConnectionString::Parse(c.ligacao).Value({c.keyword});
  // Checked apart from the text, because "Password=;" must give a value that is empty, not no
  // value. It also stops the test before an empty optional is read.
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, c.esperado);
}

// The rules the cases hold: blanks around keyword and value are dropped, but kept inside quotes. A
// value may be quoted with " or ', and the same quote doubled inside stands for one, so "a;b""c"
// reads as a;b"c. A quote in the middle of an unquoted value is an ordinary character. Of a
// repeated keyword the last value counts. A doubled = belongs to the keyword, so odd==key=v is the
// keyword odd=key with the value v.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringValueTest,
    ::testing::Values(CasoValor{u"Provider=MSDataShape;Data Source=srv;Initial Catalog=EMP",
                                u"data source", u"srv"},
                      CasoValor{u"  DATA source  =  srv  ;", u"data source", u"srv"},
                      CasoValor{u"Password=\"a;b\"\"c\"; ", u"password", u"a;b\"c"},
                      CasoValor{u"Password='it''s;x' ;User Id=u", u"password", u"it's;x"},
                      CasoValor{u"Password=\"  padded  \"", u"password", u"  padded  "},
                      CasoValor{u"Password=ab\"c", u"password", u"ab\"c"},
                      CasoValor{u"Password=;User Id=u", u"password", u""},
                      CasoValor{u"Password=first;Password=last", u"password", u"last"},
                      CasoValor{u"odd==key=v", u"odd=key", u"v"},
                      CasoValor{u"Data Source=s;Initial Catalog=EMP;User Id=sa;Password=pw; ",
                                u"user id", u"sa"},
                      CasoValor{u"Initial Catalog=EMP;Integrated Security=SSPI;",
                                u"integrated security", u"SSPI"},
                      CasoValor{u"Password=ç€", u"password", u"ç€"}));

// What is wrong in each text, in order: a piece "b" without =, because the password with a
// semicolon is not quoted; a quote never closed; text after the closing quote; an empty keyword;
// no = at all.
TEST(ConnectionStringTest, MalformedTextsAreFailuresThatDoNotRepeatTheText) {
  for (const char16_t* ligacao : {u"Data Source=s;Password=a;b; ", u"Password=\"open",
                                  u"Password=\"x\"y;", u"=v", u"no keyword here"}) {
    try {
      ConnectionString::Parse(ligacao);
      ADD_FAILURE() << ToUtf8(ligacao);
    } catch (const Failure& f) {
      EXPECT_EQ(f.Number(), kConnectionStringInvalid);
      // The text may hold a password, so the message must not carry it whole.
      EXPECT_EQ(f.Description().find(ligacao), Text::npos);
    }
  }
}

// An absent keyword is told apart from one with an empty value. An empty string is no malformed
// one: it parses, and ValueOr gives an empty text.
TEST(ConnectionStringTest, MissingKeywordIsNothing) {
  EXPECT_FALSE(ConnectionString::Parse(u"A=1").Value({u"b"}).has_value());
  EXPECT_EQ(ConnectionString::Parse(u"").ValueOr({u"b"}), u"");
}

using odbc::Driver;

// The answer of a lookup that finds no data source. The connection is then written with DRIVER=
// and SERVER= instead of DSN=.
const odbc::DataSource kSemDsn{};
// Name and driver of a data source. The name differs from what the cases write as Data Source,
// which shows that DSN= takes the name found and not the one asked for. The driver decides how the
// rest of the string is written.
const odbc::DataSource kDsnSqlite{u"MySqlite", u"SQLite3"};
const odbc::DataSource kDsnPg{u"MyPg", u"PostgreSQL Unicode"};

// Converts an OLE DB string as if the lookup had answered `dsn`, whatever name it is asked for.
// `driver` serves when `dsn` is empty. The waits are 15 s for an open and 30 s for a statement.
odbc::OdbcConnection Para(const Text& oledb, const odbc::DataSource& dsn,
                          const Text& driver = u"FreeTDS") {
  return odbc::ToOdbc(ConnectionString::Parse(oledb), [&](const Text&) { return dsn; }, driver,
                      {15, 30});
}

// An OLE DB string, the data source its lookup finds and the whole ODBC string expected.
struct CasoOdbc {
  const char16_t* oledb;
  odbc::DataSource dsn;
  const char16_t* esperado;
};

class OdbcConnectionStringTest : public ::testing::TestWithParam<CasoOdbc> {};

TEST_P(OdbcConnectionStringTest, WritesEachValueAsOneValue) {
  const CasoOdbc& c = GetParam();
  odbc::OdbcConnection odbc = Para(c.oledb, c.dsn);
  // The connection goes through one string and not through a name, user and password handed over
  // apart.
  EXPECT_FALSE(odbc.use_connect);
  EXPECT_EQ(odbc.text, c.esperado);
}

// The order and form of the parts are fixed by these texts. Integrated security becomes
// Trusted_Connection=yes after DRIVER=, but adds nothing after DSN=. An empty user is still
// written, as UID=;. Without a catalog the FreeTDS string keeps an empty DATABASE=, while the
// SQLite one leaves it out. Characters such as = and { pass unchanged in the SQLite path.
INSTANTIATE_TEST_SUITE_P(
    Cases, OdbcConnectionStringTest,
    ::testing::Values(
        CasoOdbc{u"Data Source=mypg;Initial Catalog=EMP;User Id=u;Password=p; ", kDsnPg,
                 u"DSN=MyPg;DATABASE=EMP;UID=u;PWD=p;"},
        // The SQLite driver heeds no login or query timeout: its busy timeout
        // keeps an open within 15 s and a statement (two waits) within 30 s.
        CasoOdbc{u"Data Source=s;Initial Catalog=/d/a=b{c}.db;Integrated Security=SSPI;",
                 kDsnSqlite, u"DSN=MySqlite;DATABASE=/d/a=b{c}.db;Timeout=15000;NoCreat=1;"},
        CasoOdbc{u"Data Source=s;Initial Catalog=;Integrated Security=SSPI;", kDsnSqlite,
                 u"DSN=MySqlite;Timeout=15000;NoCreat=1;"},
        // Never a new file, through a driver named as the SQL Server driver
        // too.
        CasoOdbc{u"Data Source=s;Initial Catalog=/d/x.db;Integrated Security=SSPI;",
                 {u"MySqlite", u"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"},
                 u"DSN=MySqlite;DATABASE=/d/x.db;Timeout=15000;NoCreat=1;"},
        CasoOdbc{u"Data Source=host\\SQL;Initial Catalog=EMP;Integrated Security=SSPI;", kSemDsn,
                 u"DRIVER=FreeTDS;SERVER=host\\SQL;DATABASE=EMP;Trusted_Connection=yes;"},
        CasoOdbc{u"Data Source=h;Initial Catalog=E;User Id=;Password=x; ", kSemDsn,
                 u"DRIVER=FreeTDS;SERVER=h;DATABASE=E;UID=;PWD=x;"},
        // Braces where the driver was seen to take them: PWD of PostgreSQL
        // (an inner "}" doubled) and of FreeTDS (no "}" inside).
        CasoOdbc{u"Data Source=p;Initial Catalog=E;User Id=u;Password=\"a;b}=c\"; ", kDsnPg,
                 u"DSN=MyPg;DATABASE=E;UID=u;PWD={a;b}}=c};"},
        CasoOdbc{u"Data Source=h;User Id=u;Password=\"a;PWD=b{ \"; ", kSemDsn,
                 u"DRIVER=FreeTDS;SERVER=h;DATABASE=;UID=u;PWD={a;PWD=b{ };"}));

// The mapping an open follows, as the support tool is told it: the choice,
// the login, the text with the password masked, a refused value kept.
TEST(OdbcTargetTest, TellsTheChoiceAndMasksThePassword) {
  // As Para, but through TargetOf, which reports the choice instead of only the connection and
  // hands back a refusal in its result where ToOdbc throws.
  const auto alvo = [](const Text& oledb, const odbc::DataSource& dsn) {
    return odbc::TargetOf(ConnectionString::Parse(oledb), [&](const Text&) { return dsn; },
                          u"FreeTDS", {15, 30});
  };
  // The password se;gr}edo holds both a semicolon and a closing brace, so it is written in braces
  // with the } doubled. The mask replaces all of that, braces included, and so tells neither its
  // length nor its characters.
  const odbc::Target pg =
      alvo(u"Data Source=mypg;Initial Catalog=EMP;User Id=u;Password=\"se;gr}edo\";", kDsnPg);
  EXPECT_EQ(pg.data_source.name, u"MyPg");
  EXPECT_EQ(pg.driver, u"PostgreSQL Unicode");
  EXPECT_EQ(pg.login, odbc::Login::kSql);
  EXPECT_EQ(pg.connection.text, u"DSN=MyPg;DATABASE=EMP;UID=u;PWD={se;gr}}edo};");
  EXPECT_EQ(pg.connection.masked_text, u"DSN=MyPg;DATABASE=EMP;UID=u;PWD=********;");

  // Without a data source the driver reported is the one passed in. There is no password to hide
  // here, so the masked text and the real one are the same.
  const odbc::Target host =
      alvo(u"Data Source=h;Initial Catalog=E;Integrated Security=SSPI;", kSemDsn);
  EXPECT_TRUE(host.data_source.name.empty());
  EXPECT_EQ(host.driver, u"FreeTDS");
  EXPECT_EQ(host.login, odbc::Login::kIntegrated);
  EXPECT_EQ(host.connection.masked_text, host.connection.text);

  // A user with a semicolon is refused: with FreeTDS only the password is put in braces. The
  // settings read so far stay in the result, but the text is left empty, so no half-written string
  // can be opened.
  const odbc::Target recusado = alvo(u"Data Source=h;Initial Catalog=E;User Id=\"a;b\";", kSemDsn);
  ASSERT_TRUE(recusado.refusal.has_value());
  EXPECT_EQ(recusado.refusal->Number(), odbc::kValueRefused);
  EXPECT_EQ(recusado.settings.source, u"h");
  EXPECT_TRUE(recusado.connection.text.empty());
}

// Here the SQLite driver is reached through DRIVER= with the server form of the string, a
// different path from the data source cases. Without NoCreat=1 a mistyped path would open as a
// new, empty database instead of failing.
TEST(OdbcConnectionTest, SqliteAsTheSqlServerDriverCreatesNoFileEither) {
  EXPECT_EQ(
      Para(u"Data Source=h;Initial Catalog=/d/x.db;Integrated Security=SSPI;", kSemDsn, u"SQLite3")
          .text,
      u"DRIVER=SQLite3;SERVER=h;DATABASE=/d/x.db;Trusted_Connection=yes;NoCreat=1;");
}

// What the four [Ligação] keys become through each SQL Server driver an
// installation may choose, and through a data source of one of them: the
// composed OLE DB string is the plug-in's (User Id and Password, or
// Integrated Security=SSPI when both are empty). docs/windows.md tells the
// same.
TEST(OdbcConnectionTest, SqlServerRoadForEachDriverAndEachForm) {
  const Text kSqlLogin = u"Initial Catalog=EMP01;User Id=plugin;Password=Pw1; ";
  const Text kIntegrada = u"Initial Catalog=EMP01;Integrated Security=SSPI;";
  // One way of writing the server, followed by the rest of the OLE DB string with its login.
  struct Forma {
    Text servidor;
    Text resto;
    const char16_t* esperado;  // after DRIVER=<driver>;
  };
  // An instance after a backslash and a port after a comma must reach SERVER= exactly as written.
  // Both kinds of login are covered.
  const Forma formas[] = {
      {u"SQLPROD01", kSqlLogin, u"SERVER=SQLPROD01;DATABASE=EMP01;UID=plugin;PWD=Pw1;"},
      {u"SQLPROD01", kIntegrada, u"SERVER=SQLPROD01;DATABASE=EMP01;Trusted_Connection=yes;"},
      {u"SQLPROD01\\ERP", kSqlLogin, u"SERVER=SQLPROD01\\ERP;DATABASE=EMP01;UID=plugin;PWD=Pw1;"},
      {u"SQLPROD01,1433", kSqlLogin, u"SERVER=SQLPROD01,1433;DATABASE=EMP01;UID=plugin;PWD=Pw1;"},
      {u"10.0.0.5,49172", kIntegrada,
       u"SERVER=10.0.0.5,49172;DATABASE=EMP01;Trusted_Connection=yes;"},
  };
  // Four drivers by five forms: twenty strings, which differ between drivers only in the name
  // after DRIVER=.
  for (const char16_t* driver : {u"SQL Server", u"ODBC Driver 17 for SQL Server",
                                 u"ODBC Driver 18 for SQL Server", u"FreeTDS"}) {
    for (const Forma& f : formas) {
      // Names driver, server and login in the message of a failed check, since all combinations
      // run in one test.
      SCOPED_TRACE(ToUtf8(Text(driver) + u" / " + f.servidor + u" / " + f.resto));
      const odbc::OdbcConnection odbc =
          Para(u"Data Source=" + f.servidor + u";" + f.resto, kSemDsn, driver);
      // Set when the string names a driver itself, which must then be installed under that name.
      // With a data source it is false, as checked further down.
      EXPECT_TRUE(odbc.driver_needed);
      EXPECT_FALSE(odbc.use_connect);
      EXPECT_EQ(odbc.text, u"DRIVER=" + Text(driver) + u";" + f.esperado);
    }
    // A data source of that driver: its own server, port, instance,
    // encryption and certificate settings; the login as given, or the data
    // source's own under integrated security.
    const odbc::DataSource dsn{u"Contabilidade", driver};
    SCOPED_TRACE(ToUtf8(driver));
    // "contabilidade" is asked for and "Contabilidade" is written: the found name is used. The
    // driver passed here has no effect on the text, as the data source brings its own.
    EXPECT_EQ(Para(u"Data Source=contabilidade;" + kSqlLogin, dsn, u"SQL Server").text,
              u"DSN=Contabilidade;DATABASE=EMP01;UID=plugin;PWD=Pw1;");
    // No Trusted_Connection is written beside DSN=, so the data source's own setting decides the
    // login.
    EXPECT_EQ(Para(u"Data Source=contabilidade;" + kIntegrada, dsn, u"SQL Server").text,
              u"DSN=Contabilidade;DATABASE=EMP01;");
    // Without a catalog there is nothing to write beside the data source and its login, so these
    // are handed over apart.
    const odbc::OdbcConnection sem_base =
        Para(u"Data Source=Contabilidade;Initial Catalog=;User Id=plugin;Password=Pw1; ", dsn);
    EXPECT_TRUE(sem_base.use_connect);
    EXPECT_EQ(sem_base.dsn, u"Contabilidade");
    EXPECT_EQ(sem_base.user, u"plugin");
    EXPECT_FALSE(sem_base.driver_needed);
  }
}

// Apart from a string no character has a meaning of its own. The user u;x passes here, although
// ValorRecusadoTest has it refused for the same data source once a catalog calls for a string.
TEST(OdbcConnectionTest, DataSourceWithoutCatalogTakesUserAndPasswordApart) {
  odbc::OdbcConnection odbc =
      Para(u"Data Source=p;Initial Catalog=;User Id=\"u;x\";Password=\"}{;=\"; ", kDsnPg);
  EXPECT_TRUE(odbc.use_connect);
  EXPECT_EQ(odbc.dsn, u"MyPg");
  EXPECT_EQ(odbc.user, u"u;x");
  EXPECT_EQ(odbc.password, u"}{;=");
  EXPECT_TRUE(odbc.text.empty());

  // Integrated security leaves user and password empty instead of keeping those of the string.
  odbc = Para(u"Data Source=p;Initial Catalog=;Integrated Security=SSPI;", kDsnPg);
  EXPECT_TRUE(odbc.use_connect);
  EXPECT_TRUE(odbc.user.empty());
  EXPECT_TRUE(odbc.password.empty());
}

// A string whose value cannot be written for its driver. `definicao` is the setting that the
// message must name, as the user finds it in the configuration; `driver` matters only in cases
// without a data source.
struct CasoRecusado {
  const char16_t* oledb;
  odbc::DataSource dsn;
  const char* definicao;
  const char16_t* driver = u"FreeTDS";
};

class ValorRecusadoTest : public ::testing::TestWithParam<CasoRecusado> {};

// The refusal must help the user find the setting without showing what it holds.
TEST_P(ValorRecusadoTest, NamesTheSettingAndNeverItsValue) {
  const CasoRecusado& c = GetParam();
  try {
    Para(c.oledb, c.dsn, c.driver);
    ADD_FAILURE() << ToUtf8(c.oledb);
  } catch (const Failure& f) {
    EXPECT_EQ(f.Number(), odbc::kValueRefused);
    const std::string d = ToUtf8(f.Description());
    EXPECT_NE(d.find(c.definicao), std::string::npos) << d;
    // "LoadExt" and "segredo" occur only inside refused values and passwords, so finding either in
    // the message would mean that a value was repeated.
    EXPECT_EQ(d.find("LoadExt"), std::string::npos) << d;
    EXPECT_EQ(d.find("segredo"), std::string::npos) << d;
  }
}

// What each driver refuses. SQLite: a semicolon in catalog, password or user, which would start a
// setting of its own such as LoadExt, and a leading blank in the path. PostgreSQL: a semicolon in
// the user and a catalog in braces. FreeTDS: a semicolon in the server, and a password that holds
// a semicolon together with }. The SQL Server driver: a password with a semicolon, which FreeTDS
// takes in braces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValorRecusadoTest,
    ::testing::Values(
        CasoRecusado{u"Data Source=s;Initial Catalog=\"x.db;LoadExt=/t.so;y=\";"
                     u"Integrated Security=SSPI;",
                     kDsnSqlite, "[Ligação] Empresa"},
        CasoRecusado{u"Data Source=s;Initial Catalog=x.db;User Id=u;"
                     u"Password=\"segredo;LoadExt=/t.so\"; ",
                     kDsnSqlite, "[Ligação] Password"},
        CasoRecusado{u"Data Source=s;Initial Catalog=x.db;User Id=\"u;LoadExt=/t.so\";"
                     u"Password=segredo; ",
                     kDsnSqlite, "[Ligação] User"},
        CasoRecusado{u"Data Source=s;Initial Catalog=\" x.db\";Integrated Security=SSPI;",
                     kDsnSqlite, "[Ligação] Empresa"},
        CasoRecusado{u"Data Source=p;Initial Catalog=E;User Id=\"u;x\";Password=segredo; ", kDsnPg,
                     "[Ligação] User"},
        CasoRecusado{u"Data Source=p;Initial Catalog={E};Integrated Security=SSPI;", kDsnPg,
                     "[Ligação] Empresa"},
        CasoRecusado{u"Data Source=h;Initial Catalog=E;User Id=u;Password=\"segredo;}\"; ", kSemDsn,
                     "[Ligação] Password"},
        CasoRecusado{u"Data Source=\"h;DRIVER=/t.so\";Initial Catalog=E;Integrated Security=SSPI;",
                     kSemDsn, "[Ligação] Servidor"},
        CasoRecusado{u"Data Source=h;Initial Catalog=E;User Id=u;Password=\"segredo;x\"; ", kSemDsn,
                     "[Ligação] Password", u"SQL Server"}));

// The empty catalog sends user and password apart from any string, where other characters pass, so
// this checks that the refusal of NUL also holds on that path.
TEST(ValorNulTest, NulReachesNoDriverNotEvenApartFromTheString) {
  // Joined from pieces: a Text built from one literal would end at the NUL inside it.
  const Text oledb =
      Text(u"Data Source=p;Initial Catalog=;User Id=u;Password=seg") + u'\0' + u"x; ";
  EXPECT_THROW(Para(oledb, kDsnPg), Failure);
}

// The name may be a display name, one with a suffix such as "(x64)", or the path of a library, so
// it cannot be recognised by equality. The drivers of SQL Server other than FreeTDS are kOther.
TEST(OdbcDriverTest, DriverNamesAsOdbcinstAndTheRegistryGiveThem) {
  const std::pair<const char16_t*, Driver> casos[] = {
      {u"SQLite3", Driver::kSqlite},
      {u"SQLite3 ODBC Driver", Driver::kSqlite},
      {u"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", Driver::kSqlite},
      {u"PostgreSQL Unicode(x64)", Driver::kPostgresql},
      {u"psqlodbcw.so", Driver::kPostgresql},
      {u"FreeTDS", Driver::kFreeTds},
      {u"libtdsodbc.so", Driver::kFreeTds},
      {u"SQL Server", Driver::kOther},
      {u"ODBC Driver 18 for SQL Server", Driver::kOther}};
  for (const auto& [nome, driver] : casos)
    EXPECT_EQ(odbc::DriverNamed(nome), driver) << ToUtf8(nome);
}

// The result is the smaller of the open's wait and half the statement's, as a statement may wait
// twice: {15, 10} gives 5 s, {2, 30} gives 2 s. A 0 sets no bound of its own, so {0, 30} gives 15
// s; with both 0 the result is 0.
TEST(OdbcWaitsTest, SqliteBusyTimeoutKeepsOpensAndStatementsWithinTheirBounds) {
  // The outer parentheses are needed: without them the macro would split its arguments at the
  // comma inside the braces.
  EXPECT_EQ((odbc::Waits{15, 30}.SqliteBusyMilliseconds()), 15000);
  EXPECT_EQ((odbc::Waits{15, 10}.SqliteBusyMilliseconds()), 5000);
  EXPECT_EQ((odbc::Waits{2, 30}.SqliteBusyMilliseconds()), 2000);
  EXPECT_EQ((odbc::Waits{0, 30}.SqliteBusyMilliseconds()), 15000);
  EXPECT_EQ((odbc::Waits{2, 0}.SqliteBusyMilliseconds()), 2000);
  EXPECT_EQ((odbc::Waits{0, 0}.SqliteBusyMilliseconds()), 0);
}

}  // namespace
}  // namespace brevantor
