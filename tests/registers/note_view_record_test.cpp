// The client register's view of a note: its goods and service lines, of
// the note's number, kind and company.

#include <gtest/gtest.h>

#include "platform/db/data_control.h"
#include "platform/db/sql_condition.h"
#include "registers/note_view_record.h"
#include "registers/schema.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using registers::TipoNota;

class VistaDaNota : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("NOTAS")},
                                       {QStringLiteral("mestre1"), QStringLiteral("NOTAS1")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO VENDAS SERVICOS")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS1")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO VENDAS SERVICOS1")}});
  }
  // The header of note 000777 in NOTAS or NOTAS1, of the status and company.
  void nota(const QString& tabela, bool status, const QString& cnpj) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj) VALUES ('000777', ?, ?)").arg(tabela),
                 {status, cnpj});
  }
  // A line of note 000777 in the table, of the status and company, its
  // product code naming both.
  void linha(const QString& tabela, bool status, const QString& cnpj, const QString& codigo) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], status, cnpj) VALUES ('000777', ?, ?, ?)")
                     .arg(tabela),
                 {codigo, status, cnpj});
  }
  static QStringList codigos(db::DataControl& d) {
    QStringList l;
    db::RecordSet& rs = d.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("CODIGO DO PRODUTO")).toString();
    return l;
  }
};

// Companies A and B each hold note 000777 of every kind: each kind's view
// in each company's hands shows that note's lines alone.
TEST_F(VistaDaNota, ANotesLinesAreOfItsNumberKindAndCompanyOnly) {
  const QString a = QStringLiteral("11222333000181"), b = QStringLiteral("99888777000166");
  const struct {
    TipoNota tipo;
    const char* nome;
    const char* produtos;
    const char* servicos;
    bool status;
  } tipos[] = {
      {TipoNota::SerieU, "U", "MOVIMENTOS VENDAS", "MOVIMENTO VENDAS SERVICOS", false},
      {TipoNota::NFe, "NFE", "MOVIMENTOS VENDAS", "MOVIMENTO VENDAS SERVICOS", true},
      {TipoNota::SerieA, "A", "MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1", false},
      {TipoNota::Nfse, "NFSE", "MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1", true},
  };
  for (const auto& t : tipos)
    for (const QString& cnpj : {a, b}) {
      const QString nome = QString::fromLatin1(t.nome) + u'-' + cnpj.left(2);
      nota(QString::fromLatin1(t.produtos).endsWith(u'1') ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS"), t.status, cnpj);
      linha(QString::fromLatin1(t.produtos), t.status, cnpj, QStringLiteral("P-") + nome);
      linha(QString::fromLatin1(t.servicos), t.status, cnpj, QStringLiteral("S-") + nome);
    }
  db::DataControl produtos, servicos;
  for (const auto& t : tipos)
    for (const QString& cnpj : {a, b}) {
      const QString nome = QString::fromLatin1(t.nome) + u'-' + cnpj.left(2);
      SCOPED_TRACE(nome.toStdString());
      registers::apontaitens(produtos, servicos, t.tipo, QStringLiteral("000777"), db::companyFilter(cnpj));
      EXPECT_EQ(codigos(produtos), QStringList{QStringLiteral("P-") + nome});
      EXPECT_EQ(codigos(servicos), QStringList{QStringLiteral("S-") + nome});
    }
}

}  // namespace
