// Reading the OLE DB connection string and writing the ODBC one.
#include "dal/connection_string.h"

#include <gtest/gtest.h>

#include "dal/odbc_connect.h"

namespace brevantor {
namespace {

struct CasoValor {
  const char16_t* ligacao;
  const char16_t* keyword;
  const char16_t* esperado;
};

class ConnectionStringValueTest : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ConnectionStringValueTest, ReadsTheValue) {
  const CasoValor& c = GetParam();
  auto value = ConnectionString::Parse(c.ligacao).Value({c.keyword});
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, c.esperado);
}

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

TEST(ConnectionStringTest, MalformedTextsAreFailuresThatDoNotRepeatTheText) {
  for (const char16_t* ligacao : {u"Data Source=s;Password=a;b; ", u"Password=\"open",
                                  u"Password=\"x\"y;", u"=v", u"no keyword here"}) {
    try {
      ConnectionString::Parse(ligacao);
      ADD_FAILURE() << ToUtf8(ligacao);
    } catch (const Failure& f) {
      EXPECT_EQ(f.Number(), kConnectionStringInvalid);
      EXPECT_EQ(f.Description().find(ligacao), Text::npos);
    }
  }
}

TEST(ConnectionStringTest, MissingKeywordIsNothing) {
  EXPECT_FALSE(ConnectionString::Parse(u"A=1").Value({u"b"}).has_value());
  EXPECT_EQ(ConnectionString::Parse(u"").ValueOr({u"b"}), u"");
}

Text OdbcDe(const Text& oledb, const Text& dsn) {
  return odbc::ToOdbc(
             ConnectionString::Parse(oledb), [&](const Text&) { return dsn; }, u"FreeTDS")
      .text;
}

TEST(OdbcConnectionStringTest, DataSourceThatIsADsn) {
  EXPECT_EQ(OdbcDe(u"Data Source=mydsn;Initial Catalog=EMP;User Id=u;Password=p; ", u"MyDsn"),
            u"DSN=MyDsn;DATABASE=EMP;UID=u;PWD=p;");
  EXPECT_EQ(OdbcDe(u"Data Source=MyDsn;Initial Catalog=;Integrated Security=SSPI;", u"MyDsn"),
            u"DSN=MyDsn;");
}

TEST(OdbcConnectionStringTest, DataSourceThatIsAHost) {
  EXPECT_EQ(OdbcDe(u"Data Source=host\\SQL;Initial Catalog=EMP;Integrated Security=SSPI;", u""),
            u"DRIVER=FreeTDS;SERVER=host\\SQL;DATABASE=EMP;Trusted_Connection=yes;");
  EXPECT_EQ(OdbcDe(u"Data Source=h;Initial Catalog=E;User Id=;Password=x; ", u""),
            u"DRIVER=FreeTDS;SERVER=h;DATABASE=E;UID=;PWD=x;");
}

TEST(OdbcConnectionStringTest, ValuesCannotAddKeywords) {
  EXPECT_EQ(OdbcDe(u"Data Source=h;User Id=u;Password=\"a;PWD=b}\"; ", u""),
            u"DRIVER=FreeTDS;SERVER=h;DATABASE=;UID=u;PWD={a;PWD=b}}};");
  EXPECT_EQ(odbc::OdbcValue(u" x"), u"{ x}");
  EXPECT_EQ(odbc::OdbcValue(u"{x"), u"{{x}");
  EXPECT_EQ(odbc::OdbcValue(u"plain"), u"plain");
}

}  // namespace
}  // namespace brevantor
