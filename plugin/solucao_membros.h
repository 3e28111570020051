// The 35 public members of Solucao, in the order of its COM interface
// _Solucao, with their results and parameters. The class's declarations, the
// COM class's methods and the host-script runners' tables are made from this
// one list; com/brevantor.idl describes the same members to COM on its own,
// and the type library's test holds the two together.
//
// BREVANTOR_MEMBROS_SOLUCAO(X) is X(nome, resultado, parametros) for each
// member, where
//   resultado   is bool for a Boolean result, void for none;
//   parametros  is the list of the parameters in parentheses, each one
//               T(nome), a text by value,
//               V(nome), a variant by reference, or
//               O(nome), an object (or no object) by reference.
#pragma once

// clang-format off
#define BREVANTOR_MEMBROS_SOLUCAO(X)                                                             \
  /* 1-3: the connection */                                                                      \
  X(ConnectionOpen, bool, (T(sEmpresa), T(sUserLogin)))                                          \
  X(ConnectionClose, bool, ())                                                                   \
  X(ConnectionValidate, bool, (T(sEmpresa), T(sUserLogin)))                                      \
  /* 4 */                                                                                        \
  X(Operacoes, void, (V(vPai), V(vOperacao), V(vUtilizador)))                                    \
  /* 5-6: the article view */                                                                    \
  X(OnVistaArtigoLer, void, (O(oContexto), V(vEmpresa), V(vUtilizador)))                         \
  X(OnVistaArtigoGravar, void, (V(vArtigo), V(vPvp1Siva), V(vEmpresa), V(vUtilizador)))          \
  /* 7-20: the purchase document view */                                                         \
  X(OnVistaComprasAbrir, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))               \
  X(OnVistaComprasAntesAbrir, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))          \
  X(OnVistaComprasAntesDeAnular, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))       \
  X(OnVistaComprasAntesDeFechar, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))       \
  X(OnVistaComprasAntesDeGravar, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))       \
  X(OnVistaComprasAnular, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                          \
  X(OnVistaComprasFechar, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                          \
  X(OnVistaComprasGravar, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                          \
  X(OnVistaComprasLer, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                             \
  X(OnVistaComprasLimpar, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                          \
  X(OnVistaComprasOperacao, void, (V(vPai), O(oApi), V(vEmpresa), V(vUtilizador), V(vOperacao))) \
  X(OnVistaComprasValidarLinha, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))        \
  X(OnVistaComprasCampoCabecalhoValidar, void, (O(oApi), V(vCampo), V(vValor), V(vCancel)))      \
  X(OnVistaComprasCampoLinhasValidar, void, (O(oApi), V(vCampo), V(vValor), V(vCancel)))         \
  /* 21-34: the sales document view */                                                           \
  X(OnVistaVendasAbrir, void, (V(vPai), O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))       \
  X(OnVistaVendasAntesAbrir, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))           \
  X(OnVistaVendasAntesDeAnular, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))        \
  X(OnVistaVendasAntesDeFechar, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))        \
  X(OnVistaVendasAntesDeGravar, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))        \
  X(OnVistaVendasAnular, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                           \
  X(OnVistaVendasFechar, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                           \
  X(OnVistaVendasGravar, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                           \
  X(OnVistaVendasLer, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                              \
  X(OnVistaVendasLimpar, void, (O(oApi), V(vEmpresa), V(vUtilizador)))                           \
  X(OnVistaVendasOperacao, void, (V(vPai), O(oApi), V(vEmpresa), V(vUtilizador), V(vOperacao)))  \
  X(OnVistaVendasValidarLinha, void, (O(oApi), V(vEmpresa), V(vUtilizador), V(vCancel)))         \
  X(OnVistaVendasCampoCabecalhoValidar, void, (O(oApi), V(vCampo), V(vValor), V(vCancel)))       \
  X(OnVistaVendasCampoLinhasValidar, void, (O(oApi), V(vCampo), V(vValor), V(vCancel)))          \
  /* 35 */                                                                                       \
  X(Esp_ConnectDisconnectApiNext, void, ())
// clang-format on

// The parameters of a list in the form of one use: prefixo##T(nome),
// prefixo##V(nome) or prefixo##O(nome) for each, separated by commas, so
// that a use defines its three forms under one prefix. Nothing for (); at
// most five parameters, as the longest member has.
#define BREVANTOR_CADA_PARAMETRO(prefixo, parametros) \
  BREVANTOR_CADA_PARAMETRO_(prefixo, BREVANTOR_SEM_PARENTESES_ parametros)

#define BREVANTOR_SEM_PARENTESES_(...) __VA_ARGS__
#define BREVANTOR_CADA_PARAMETRO_(prefixo, ...)                                                  \
  BREVANTOR_SEXTO_(__VA_ARGS__ __VA_OPT__(, ) BREVANTOR_CADA_5_, BREVANTOR_CADA_4_,              \
                   BREVANTOR_CADA_3_, BREVANTOR_CADA_2_, BREVANTOR_CADA_1_, BREVANTOR_CADA_0_, ) \
  (prefixo __VA_OPT__(, ) __VA_ARGS__)
#define BREVANTOR_SEXTO_(a, b, c, d, e, f, ...) f
#define BREVANTOR_CADA_0_(p)
#define BREVANTOR_CADA_1_(p, a) p##a
#define BREVANTOR_CADA_2_(p, a, b) p##a, p##b
#define BREVANTOR_CADA_3_(p, a, b, c) p##a, p##b, p##c
#define BREVANTOR_CADA_4_(p, a, b, c, d) p##a, p##b, p##c, p##d
#define BREVANTOR_CADA_5_(p, a, b, c, d, e) p##a, p##b, p##c, p##d, p##e
