// The stock groups' record: the rules of a code, a group saved and read
// back, the lists of the form, and a group deleted with the products and
// batches that open with its code, or kept whole when that fails.

#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "security/audit.h"
#include "stock_groups_fixture.h"
#include "support/refused_writes.h"

namespace {

using purchasing::ListaNiveis;
using purchasing::RecusaNivel;

class Registro : public testniveis::Niveis {};

TEST(CodigoDoNivel, TheLetterLAndCodesOpeningWithANumberAboveZeroAreRefused) {
  struct Caso {
    const char* codigo;
    RecusaNivel recusa;
  };
  for (const Caso& c : {
           Caso{"0A", RecusaNivel::Nenhuma},  // "0" and "0A" read as 0
           Caso{"00", RecusaNivel::Nenhuma},
           Caso{"AB", RecusaNivel::Nenhuma},
           Caso{"A", RecusaNivel::Nenhuma},
           Caso{"-1", RecusaNivel::Nenhuma},  // a number, but not above zero
           Caso{"L1", RecusaNivel::LetraL},
           Caso{"l1", RecusaNivel::LetraL},
           Caso{"L", RecusaNivel::LetraL},
           Caso{"5X", RecusaNivel::Numero},
           Caso{"05", RecusaNivel::Numero},
           Caso{"12", RecusaNivel::Numero},
           Caso{"1A", RecusaNivel::Numero},
           Caso{" 5", RecusaNivel::Numero},  // the blank is skipped
           Caso{".5", RecusaNivel::Numero},
       }) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(purchasing::checanivel(QString::fromLatin1(c.codigo)), c.recusa);
  }
}

TEST_F(Registro, AGroupIsWrittenWholeOverItsCodeAndNullMarksReadAsTheFormShowsThem) {
  grupo("EX", "EXTINTORES", false, true);
  grupo("EX", "EXTINTORES E CARGAS", true, false);
  key(QStringLiteral("BNC1")).execute(QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL) VALUES ('PC')"));
  db::RecordSet rs = key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS] ORDER BY NIVEL"));
  ASSERT_EQ(rs.count(), 2);
  rs.moveFirst();
  purchasing::Nivel n = purchasing::nivelde(rs);
  EXPECT_EQ(n.nivel, QStringLiteral("EX"));
  EXPECT_EQ(n.descricao, QStringLiteral("EXTINTORES E CARGAS"));
  EXPECT_TRUE(n.imprimivel);
  EXPECT_FALSE(n.balsa);
  rs.moveNext();
  n = purchasing::nivelde(rs);
  EXPECT_EQ(n.descricao, QString());
  EXPECT_TRUE(n.imprimivel);  // a null printable mark reads as printable
  EXPECT_FALSE(n.balsa);      // a null liferaft mark as not
}

TEST_F(Registro, TheListsShowEveryGroupTheGroupsFromACodeOnwardsOrOne) {
  for (const char* c : {"PC", "0A", "EX", "AB"}) grupo(c, c);
  db::DataControl dados;
  const auto lista = [&](ListaNiveis quais, const char* codigo = "") {
    purchasing::listaniveis(dados, quais, QString::fromLatin1(codigo));
    QStringList l;
    db::RecordSet& rs = dados.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  };
  EXPECT_EQ(lista(ListaNiveis::Todos).size(), 4);
  EXPECT_EQ(lista(ListaNiveis::PorCodigo), (QStringList{"0A", "AB", "EX", "PC"}));
  EXPECT_EQ(lista(ListaNiveis::Desde, "B"), (QStringList{"EX", "PC"}));
  EXPECT_EQ(lista(ListaNiveis::Desde, "EX"), (QStringList{"EX", "PC"}));
  EXPECT_EQ(lista(ListaNiveis::SoEste, "AB"), QStringList{"AB"});

  // What the description box shows after the groups from a code onwards.
  struct Caso {
    const char* codigo;
    std::optional<QString> descricao;
  };
  for (const Caso& c :
       {Caso{"EX", QStringLiteral("EX")}, Caso{"ex", QStringLiteral("EX")}, Caso{"B", QString()}, Caso{"ZZ", std::nullopt}}) {
    SCOPED_TRACE(c.codigo);
    lista(ListaNiveis::Desde, c.codigo);
    EXPECT_EQ(purchasing::descricaolistada(dados.recordset(), QString::fromLatin1(c.codigo)), c.descricao);
  }
}

TEST_F(Registro, AGroupGoesWithTheProductsAndBatchesThatOpenWithItsCodeOnly) {
  for (const char* c : {"EX", "E0", "A_", "AB", "AC", "%"}) grupo(c, c);
  for (const char* p : {"EX001", "EX002", "E0001", "A_001", "AB001", "AC001", "%X001"}) produto(p);
  for (const char* p : {"EX001", "E0001", "A_001", "AB001", "AC001"}) lote(p);
  movimento("AB001");

  // A movement of a product of the group keeps it, whatever the case of
  // the code; "_" and "%" are no wildcards.
  const auto& bnc = key(QStringLiteral("BNC"));
  EXPECT_TRUE(purchasing::nivelvendido(bnc, QStringLiteral("AB")));
  EXPECT_TRUE(purchasing::nivelvendido(bnc, QStringLiteral("ab")));
  EXPECT_FALSE(purchasing::nivelvendido(bnc, QStringLiteral("A_")));
  EXPECT_FALSE(purchasing::nivelvendido(bnc, QStringLiteral("%")));
  EXPECT_FALSE(purchasing::nivelvendido(bnc, QStringLiteral("A")));  // "AB001" opens with "AB", not "A"

  int auditorias = 0;
  ASSERT_TRUE(purchasing::excluinivel(key(QStringLiteral("BNC1")), QStringLiteral("ex"), [&] { ++auditorias; }));
  ASSERT_TRUE(purchasing::excluinivel(key(QStringLiteral("BNC1")), QStringLiteral("A_"), [&] { ++auditorias; }));
  ASSERT_TRUE(purchasing::excluinivel(key(QStringLiteral("BNC1")), QStringLiteral("%"), [&] { ++auditorias; }));
  EXPECT_EQ(auditorias, 3);
  EXPECT_EQ(niveis(), (QStringList{"AB", "AC", "E0"}));
  QStringList restantes = produtos();
  restantes.sort();  // "%" sorts by the backend's collation
  EXPECT_EQ(restantes, (QStringList{"%X001", "AB001", "AC001", "E0001"}));
  EXPECT_EQ(lotes(), (QStringList{"AB001", "AC001", "E0001"}));
}

TEST_F(Registro, ACleanUpThatFailsKeepsTheGroupItsProductsAndNoAuditRow) {
  grupo("EX", "EXTINTORES");
  produto("EX001");
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"), {QStringLiteral("DELETE")});
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC : LIMPA_MATERIAS"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(purchasing::excluinivel(key(QStringLiteral("BNC1")), QStringLiteral("EX"), [] {
    security::gravaevento(QStringLiteral("ANA"), QStringLiteral("Excluiu : EX, "), QStringLiteral("Níveis de Estoque"),
                          QStringLiteral("false"));
  }));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(niveis(), QStringList{"EX"});
  EXPECT_EQ(produtos(), QStringList{"EX001"});
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Níveis de Estoque")).isEmpty());
}

}  // namespace
