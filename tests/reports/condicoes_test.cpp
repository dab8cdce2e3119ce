/*
 * Replays the events of a four-condition print filter against CondicoesImpressao and checks the
 * two texts it yields: the report formula and its Portuguese wording. The table test feeds each
 * case's steps through executa, then sets the joiners, calls arruma and compares both texts. The
 * other two tests call the same methods directly, to pin down the joiner and clearing rules and
 * the refusal of an impossible date. Each case or test builds its own CondicoesImpressao, so
 * nothing carries over between them.
 */
#include "reports/condicoes.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/report/formula.h"
#include "support/form_harness.h"
#include "support/qt_print.h"

namespace {

using reports::CondicoesImpressao;
using reports::TipoColuna;

// What a user does on one condition, in the order the form's events run.
struct Passo {
  // Zero-based: 0 to 3 for the four conditions.
  int k;
  const char* coluna;  // chosen in the field box; nullptr: not chosen again
  TipoColuna tipo;
  // nullptr and "" differ here: with nullptr the operator event never runs, so the condition keeps
  // whatever earlier steps left in it. The case that types "silva" after the null test depends on
  // this.
  const char* operador;       // left in the operator box; nullptr: never left
  const char* valor;          // typed into the value box and left
  const char* fim = nullptr;  // end box of a date range
};

// Field and operator go in before the value. A yes/no column ends at opcao and never reaches the
// value or range events.
void executa(CondicoesImpressao& c, const Passo& p) {
  if (p.coluna) c.escolhecampo(p.k, QStringLiteral("TB"), QString::fromUtf8(p.coluna));
  if (p.operador) c.saioperador(p.k, QString::fromUtf8(p.operador));
  if (p.tipo == TipoColuna::Booleano) {
    // Only "Sim" gives true; "Não", like any other text, gives false.
    c.opcao(p.k, QByteArray(p.valor) == "Sim");
    return;
  }
  // Each call's result feeds the next, as the box would hold it after that event, so rewritten
  // text is carried along. A typed "050324" ends up as 05/03/2024 in the description.
  const QString tecleado = c.mudouvalor(p.k, p.tipo, QString::fromUtf8(p.valor), false);
  const QString deixado = c.saiuvalor(p.k, p.tipo, tecleado);
  // The range end is handled together with the start as saiuvalor left it, not as it was typed.
  if (p.fim) c.saiufinal(p.k, p.tipo, deixado, QString::fromUtf8(p.fim), false);
}

TEST(Condicoes, BuildWellFormedFormulasFromWhatIsTyped) {
  FormHarness h;  // the date check's message goes through the dialogs
  struct Caso {
    const char* nome;
    std::vector<Passo> passos;
    // The index is the condition the joiner follows; true gives AND / E, false gives OR / OU. With
    // {0, false} and {1, true} around a blank condition 1, the OR is kept and the AND dropped.
    std::vector<std::pair<int, bool>> ligacoes;  // condition, "E"
    const char* formula;
    const char* palavras;
  } casos[] = {
      {"date typed as six digits",
       {{0, "DT", TipoColuna::DataHora, "=  Igual á", "050324"}},
       {},
       "{TB.DT} =   DATEtime(2024,03,05,00,00,00)",
       "DT Igual á 05/03/2024"},
      {"number with a decimal comma, joined by E",
       {{0, "DT", TipoColuna::DataHora, "=  Igual á", "050324"}, {1, "VL", TipoColuna::Duplo, ">= Maior Igual á", "12,5"}},
       {{0, true}},
       "{TB.DT} =   DATEtime(2024,03,05,00,00,00) AND {TB.VL} >= 12.5",
       "DT Igual á 05/03/2024 E VL Maior Igual á 12.5"},
      {"text with a quote inside stays one quoted text",
       {{2, "NM", TipoColuna::Texto, "<> Diferente De", "d'avila"}},
       {},
       "{TB.NM} <> 'DAVILA'",
       "NM Diferente De 'DAVILA'"},
      {"yes/no", {{3, "AT", TipoColuna::Booleano, "=  Igual á", "Não"}}, {}, "{TB.AT} =  False", "AT Igual á Não"},
      {"an empty value is the null test",
       {{0, "NM", TipoColuna::Texto, "=  Igual á", ""}},
       {},
       "IsNull({TB.NM})",
       " é Nulo (NM)"},
      {"a value typed after the null test is no null test, nor a value after one",
       {{0, "NM", TipoColuna::Texto, "=  Igual á", ""}, {0, nullptr, TipoColuna::Texto, nullptr, "silva"}},
       {},
       "",
       ""},
      {"and compares again once the operator is left again",
       {{0, "NM", TipoColuna::Texto, "=  Igual á", ""}, {0, nullptr, TipoColuna::Texto, "=  Igual á", "silva"}},
       {},
       "{TB.NM} =  'SILVA'",
       "NM Igual á 'SILVA'"},
      {"a blank middle condition adds neither itself nor a second joiner",
       {{0, "NM", TipoColuna::Texto, "=  Igual á", "ana"}, {2, "QT", TipoColuna::Inteiro, ">  Maior Que", "3"}},
       {{0, false}, {1, true}},
       "{TB.NM} =  'ANA' OR {TB.QT} >  3",
       "NM Igual á 'ANA' OU QT Maior Que 3"},
      {"two conditions without a joiner are joined by AND",
       {{0, "QT", TipoColuna::Inteiro, "<  Menor Que", "10"}, {1, "QT", TipoColuna::Inteiro, ">  Maior Que", "2"}},
       {},
       "{TB.QT} <  10 AND {TB.QT} >  2",
       "QT Menor Que 10 E QT Maior Que 2"},
      {"a condition without an operator adds nothing",
       {{0, "QT", TipoColuna::Inteiro, nullptr, "10"}, {1, "NM", TipoColuna::Texto, "=  Igual á", "x"}},
       {{0, true}},
       "{TB.NM} =  'X'",
       "NM Igual á 'X'"},
      {"a date range covers its whole last day",
       {{0, "DT", TipoColuna::DataHora, "{} Esta Entre", "01/03/2024", "31/03/2024"}},
       {},
       "{TB.DT}   in DATEtime(2024,03,01,00,00,00) to DATEtime(2024,03,31,23,59,59)",
       "DT Esta Entre 01/03/2024 e 31/03/2024"},
      {"injection into a number column is no number and adds nothing",
       {{0, "QT", TipoColuna::Inteiro, "=  Igual á", "1 OR 1=1"}},
       {},
       "",
       ""},
      {"injection into a text column stays inside its quotes",
       {{0, "NM", TipoColuna::Texto, "=  Igual á", "X' OR {TB.QT} > '0"}},
       {},
       "{TB.NM} =  'X OR {TB.QT} > 0'",
       "NM Igual á 'X OR {TB.QT} > 0'"},
      {"currency left with a comma compares unquoted",
       {{0, "VL", TipoColuna::Moeda, "<= Menor Igual á", "1234,56"}},
       {},
       "{TB.VL} <= 1234.56",
       "VL Menor Igual á 1234.56"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CondicoesImpressao c;
    for (const Passo& p : caso.passos) executa(c, p);
    // One call per joiner, since repeating the same one would remove it.
    for (const auto& [k, e] : caso.ligacoes) c.liga(k, e);
    c.arruma();
    EXPECT_EQ(c.formulacondicoes(), QString::fromUtf8(caso.formula));
    EXPECT_EQ(c.descricaocondicoes(), QString::fromUtf8(caso.palavras));
    // Whatever was typed, the formula is one the report engine reads.
    if (!c.formulacondicoes().isEmpty()) {
      // Matching the expected string does not prove the syntax valid, so the parser checks it too.
      // Empty formulas are skipped because they are the right result when no condition counts.
      EXPECT_NO_THROW(report::Formula::parse(c.formulacondicoes()));
    }
  }
}

TEST(Condicoes, JoinersToggleAndClearingEmptiesEveryPart) {
  CondicoesImpressao c;
  c.liga(0, true);
  c.liga(0, true);  // the same button twice removes it
  EXPECT_TRUE(c.condicoes[0].ligacao.isEmpty());
  c.liga(2, false);
  c.liga(2, true);  // "E" after "OU" replaces it
  EXPECT_EQ(c.condicoes[2].ligacao, QStringLiteral(" AND "));
  // The joiner is held twice, in English for the formula and in Portuguese for the description,
  // and both must change together.
  EXPECT_EQ(c.condicoes[2].ligacaotexto, QStringLiteral(" E "));
  c.liga(3, true);  // the fourth condition has no joiner
  EXPECT_TRUE(c.condicoes[3].ligacao.isEmpty());

  c.escolhecampo(1, QStringLiteral("TB"), QStringLiteral("NM"));
  c.saioperador(1, QStringLiteral("=  Igual á"));
  c.saiuvalor(1, TipoColuna::Texto, QStringLiteral("A"));
  // Without a non-empty formula here, the check after limpa would pass even if limpa did nothing.
  ASSERT_FALSE(c.formulacondicoes().isEmpty());
  c.limpa();
  EXPECT_TRUE(c.formulacondicoes().isEmpty());
  // Condition 2 still held " AND " from the toggling above, though it never had a field, so
  // clearing must reach joiners of unfilled conditions too.
  EXPECT_TRUE(c.condicoes[2].ligacao.isEmpty());
}

TEST(Condicoes, AnInvalidDateIsRefusedAndBecomesTheNullTest) {
  FormHarness h;
  h.dialogs().setStrict(true);
  // Queued before the value is left, because the message is raised inside saiuvalor; the last
  // check confirms that it was shown.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  CondicoesImpressao c;
  c.escolhecampo(0, QStringLiteral("TB"), QStringLiteral("DT"));
  c.saioperador(0, QStringLiteral("=  Igual á"));
  // February has no 31st, so the box is left empty and the condition ends as it does for an empty
  // value: IsNull instead of a comparison.
  EXPECT_EQ(c.saiuvalor(0, TipoColuna::DataHora, QStringLiteral("31/02/2024")), QString());
  EXPECT_EQ(c.formulacondicoes(), QStringLiteral("IsNull({TB.DT})"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
