// The data grid over a register larger than a page: rows read as the grid
// scrolls to them, columns its table declares secret shown masked (also
// in their editors), changes written by the form's own means, and rows
// deleted by other means taken out.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/widgets/data_grid.h"
#include "support/test_database.h"

using db::ColumnType;

namespace {

constexpr int Linhas = db::RecordSet::PageRows * 3 + 11;

class GradeGrande : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre1"), QStringLiteral("CONTAS"))
          .col(QStringLiteral("codigo"), ColumnType::Text, 5)
          .col(QStringLiteral("NOME"), ColumnType::Text, 40)
          .col(QStringLiteral("SENHA"), ColumnType::Text, 40)
          .secret()
          .key({QStringLiteral("codigo")});
    });
    db::Transaction tx(database());
    for (int de = 0; de < Linhas; de += 100) {
      QStringList linhas;
      QVariantList valores;
      for (int i = de; i < std::min(de + 100, Linhas); ++i) {
        linhas << QStringLiteral("(?, ?, ?)");
        valores << codigo(i) << QStringLiteral("CONTA %1").arg(i) << (i % 4 == 0 ? QVariant() : QVariant(senha(i)));
      }
      bnc().execute(QStringLiteral("INSERT INTO CONTAS (codigo, NOME, SENHA) VALUES ") + linhas.join(u','), valores);
    }
    tx.commit();
    dados = std::make_unique<db::DataControl>();
    dados->setConnectionKey(QStringLiteral("BNC"));
    dados->setRecordSource(QStringLiteral("SELECT * FROM CONTAS ORDER BY codigo"));
    dados->refresh();
    grade.setDataSource(dados.get());
    grade.resize(500, 300);
  }
  void TearDown() override {
    grade.setDataSource(nullptr);
    dados.reset();
    DbTest::TearDown();
  }
  static QString codigo(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }
  static QString senha(int i) { return QStringLiteral("segredo%1").arg(i); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  QString celula(int linha, int coluna, int papel = Qt::DisplayRole) {
    return grade.model()->index(linha, coluna).data(papel).toString();
  }
  bool digita(int linha, int coluna, const QString& texto) {
    QAbstractItemModel* m = grade.model();
    return m->setData(m->index(linha, coluna), texto, Qt::EditRole);
  }
  QVariant guardada(int i) { return bnc().scalar(QStringLiteral("SELECT SENHA FROM CONTAS WHERE codigo = ?"), {codigo(i)}); }

  std::unique_ptr<db::DataControl> dados;
  ui::DataGrid grade;
};

}  // namespace

TEST_F(GradeGrande, ReadsTheRowsItScrollsTo) {
  ASSERT_TRUE(dados->recordset().readsByPage());
  EXPECT_EQ(grade.model()->rowCount(), Linhas);
  grade.grab();  // the first screen
  // Changed after the grid was filled: the last rows are read only when shown.
  bnc().execute(QStringLiteral("UPDATE CONTAS SET NOME = 'MUDOU' WHERE codigo = ?"), {codigo(Linhas - 1)});
  grade.scrollToBottom();
  grade.grab();
  EXPECT_EQ(celula(Linhas - 1, 1), QStringLiteral("MUDOU"));
  EXPECT_EQ(celula(0, 1), QStringLiteral("CONTA 0"));
  EXPECT_EQ(celula(Linhas / 2, 0), codigo(Linhas / 2));
}

TEST_F(GradeGrande, ASecretColumnShowsAMaskAndItsEditorStartsEmpty) {
  const int senhacol = 2;
  ASSERT_EQ(grade.fieldOf(senhacol).toUpper(), QStringLiteral("SENHA"));
  for (int r : {0, 1, Linhas - 1}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(celula(r, senhacol), r % 4 == 0 ? QString() : ui::DataGrid::mask());
    EXPECT_EQ(celula(r, senhacol, Qt::EditRole), QString());
  }
  // Chosen columns, captions and formats leave it masked.
  grade.setColumns({{QStringLiteral("senha"), QStringLiteral("Senha"), 0, QStringLiteral("0000")}, {QStringLiteral("NOME")}});
  EXPECT_EQ(celula(1, 0), ui::DataGrid::mask());

  // Typed over, it is written; left empty, or as the mask, nothing is.
  grade.setEditable({QStringLiteral("SENHA")});
  EXPECT_TRUE(digita(1, 0, QStringLiteral("nova")));
  EXPECT_EQ(guardada(1).toString(), QStringLiteral("nova"));
  EXPECT_EQ(celula(1, 0), ui::DataGrid::mask());
  EXPECT_FALSE(digita(2, 0, QString()));
  EXPECT_FALSE(digita(2, 0, ui::DataGrid::mask()));
  EXPECT_EQ(guardada(2).toString(), senha(2));
  EXPECT_TRUE(digita(4, 0, QStringLiteral("primeira")));  // a row that had none
  EXPECT_EQ(guardada(4).toString(), QStringLiteral("primeira"));

  // No value ever reaches a cell.
  grade.setColumns({});
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < grade.model()->columnCount(); ++c)
      for (int papel : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole)})
        EXPECT_FALSE(celula(r, c, papel).contains(QLatin1String("segredo")) || celula(r, c, papel) == QLatin1String("nova"))
            << r << "," << c;
}

TEST_F(GradeGrande, AChangeWrittenByTheFormShowsTheRowAsStored) {
  QStringList vistos;
  grade.setEditableBy({QStringLiteral("NOME")}, [&](int linha, const QString& campo, const QString& texto) {
    vistos << QStringLiteral("%1 %2=%3").arg(linha).arg(campo.toUpper(), texto);
    if (texto == QLatin1String("recusa")) return false;
    // The form's own rule: names are kept in upper case, and the password goes.
    bnc().execute(QStringLiteral("UPDATE CONTAS SET NOME = ?, SENHA = NULL WHERE codigo = ?"), {texto.toUpper(), codigo(linha)});
    return true;
  });
  const int linha = db::RecordSet::PageRows + 7;
  EXPECT_TRUE(digita(linha, 1, QStringLiteral("nova conta")));
  EXPECT_EQ(celula(linha, 1), QStringLiteral("NOVA CONTA"));
  EXPECT_EQ(celula(linha, 2), QString());
  EXPECT_FALSE(digita(linha + 1, 1, QStringLiteral("recusa")));
  EXPECT_EQ(celula(linha + 1, 1), QStringLiteral("CONTA %1").arg(linha + 1));
  EXPECT_FALSE(digita(linha + 1, 1, QStringLiteral("CONTA %1").arg(linha + 1)));  // unchanged: not written
  EXPECT_EQ(vistos,
            (QStringList{QStringLiteral("%1 NOME=nova conta").arg(linha), QStringLiteral("%1 NOME=recusa").arg(linha + 1)}));
}

TEST_F(GradeGrande, ARowDeletedByOtherMeansLeavesTheGrid) {
  grade.setRow(Linhas - 3);
  bnc().execute(QStringLiteral("DELETE FROM CONTAS WHERE codigo = ?"), {codigo(5)});
  grade.forget(5);
  EXPECT_EQ(grade.model()->rowCount(), Linhas - 1);
  EXPECT_EQ(celula(5, 0), codigo(6));
  EXPECT_EQ(grade.row(), Linhas - 4);  // the same account, one row up
  ASSERT_TRUE(grade.moveToCurrentRow());
  EXPECT_EQ(dados->recordset()[0].text(), codigo(Linhas - 3));
}
