#include "common/save_conflict.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "support/form_harness.h"

namespace {

const QString kEscolhas = QStringLiteral(
    "Sim: grava o que está na tela por cima da alteração.\rNão: recarrega o registro como está gravado.\r"
    "Cancelar: volta à tela sem gravar.");

db::RowClaim alterada(bool destaestacao, QStringList colunas) {
  db::RowClaim c;
  c.state = db::RowClaim::State::Changed;
  c.writer = QStringLiteral("BETO em ESTACAO2");
  c.writtenAt = QDateTime(QDate(2026, 12, 31), QTime(9, 5));
  c.byThisStation = destaestacao;
  c.columns = std::move(colunas);
  return c;
}

}  // namespace

// The question names who changed or deleted the row (this station through
// another road, or another one with when) and the fields both changed.
TEST(Decideconflito, NamesWhoChangedTheRowAndWhichFields) {
  FormHarness h;
  common::resetShared();
  struct Caso {
    const char* nome;
    db::RowClaim claim;
    QString pergunta;
    int resposta;
    common::DecisaoConflito decisao;
  };
  db::RowClaim semquem = alterada(false, {});
  semquem.writer.clear();
  semquem.writtenAt = {};
  db::RowClaim excluida;
  excluida.state = db::RowClaim::State::Deleted;
  const auto excluidapor = [](bool destaestacao) {
    db::RowClaim c = alterada(destaestacao, {});
    c.state = db::RowClaim::State::Deleted;
    return c;
  };
  const Caso casos[] = {
      {"this station, one field", alterada(true, {QStringLiteral("ULTIMO ORÇAMENTO")}),
       QStringLiteral("Este registro foi alterado por esta estação depois que você o abriu.\rCampo alterado: ULTIMO ORÇAMENTO.\r") +
           kEscolhas,
       ui::vbYes, common::DecisaoConflito::Sobrescrever},
      {"another station, two fields", alterada(false, {QStringLiteral("PRECO"), QStringLiteral("QUANTIDADE")}),
       QStringLiteral("Este registro foi alterado por outra estação (BETO em ESTACAO2, em 31/12/2026 às 09:05) depois que você "
                      "o abriu.\rCampos alterados: PRECO, QUANTIDADE.\r") +
           kEscolhas,
       ui::vbNo, common::DecisaoConflito::Recarregar},
      {"another station unknown, the whole row", semquem,
       QStringLiteral("Este registro foi alterado por outra estação depois que você o abriu.\r") + kEscolhas, ui::vbCancel,
       common::DecisaoConflito::Cancelar},
      {"deleted, by whom unknown", excluida,
       QStringLiteral("Este registro foi excluído por outra estação depois que você o abriu.\rDeseja gravá-lo de novo?"), ui::vbYes,
       common::DecisaoConflito::Sobrescrever},
      {"deleted by this station", excluidapor(true),
       QStringLiteral("Este registro foi excluído por esta estação depois que você o abriu.\rDeseja gravá-lo de novo?"), ui::vbNo,
       common::DecisaoConflito::Cancelar},
      {"deleted by another station", excluidapor(false),
       QStringLiteral("Este registro foi excluído por outra estação (BETO em ESTACAO2, em 31/12/2026 às 09:05) depois que você o "
                      "abriu.\rDeseja gravá-lo de novo?"),
       ui::vbYes, common::DecisaoConflito::Sobrescrever},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    h.dialogs().expectQuestion(c.pergunta).answer(c.resposta);
    EXPECT_EQ(common::decideconflito(c.claim), c.decisao);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

// A form's save: each conflict is asked about; Yes saves again from the
// claim's current row until a save goes through, No reloads, Cancel goes
// back, and neither of those saves again.
TEST(Gravaperguntando, SavesAgainFromTheCurrentRowOnlyWhenTheUserSaysSo) {
  FormHarness h;
  common::resetShared();
  db::RowClaim conflito = alterada(false, {QStringLiteral("PRECO")});
  conflito.current = db::LoadedRow(true, 7);
  struct Caso {
    const char* nome;
    int resposta;
    bool gravou;
    int gravacoes;
    int recargas;
  };
  for (const Caso& c : {Caso{"yes", ui::vbYes, true, 2, 0}, Caso{"no", ui::vbNo, false, 1, 1},
                        Caso{"cancel", ui::vbCancel, false, 1, 0}}) {
    SCOPED_TRACE(c.nome);
    std::vector<qint64> versoes;
    int recargas = 0;
    h.dialogs().expectQuestion(QStringLiteral("Campo alterado: PRECO."), ui::ScriptedDialogs::Contains).answer(c.resposta);
    const bool gravou = common::gravaperguntando(
        db::LoadedRow(true, 3),
        [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
          versoes.push_back(lido ? lido->version : -1);
          if (versoes.size() == 1) return conflito;
          return std::nullopt;
        },
        [&] { ++recargas; });
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(gravou, c.gravou);
    EXPECT_EQ(static_cast<int>(versoes.size()), c.gravacoes);
    EXPECT_EQ(versoes.front(), 3);
    if (c.gravacoes == 2) {
      EXPECT_EQ(versoes.back(), 7);
    }
    EXPECT_EQ(recargas, c.recargas);
  }
}
