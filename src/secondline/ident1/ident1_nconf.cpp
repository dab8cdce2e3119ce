// "Lançar P1": the non-conformity panel and its marks.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/p1_nconf_record.h"
#include "security/rights.h"

namespace secondline {

// The grid and T(16) built here work as a pair: confo feeds table3, and the serial in T(16),
// together with the order in T(0), names the row that is read and saved.
void ident1::montaconfor(ui::FormBuilder& b, QWidget* GR) {
  confor = b.add<ui::FloatingPanel>(QStringLiteral("confor"), GR);
  confor->setCaption(QStringLiteral("Não Conformidades Verificadas"));
  auto* grade = new QGridLayout(confor);
  grade->addWidget(new QLabel(QStringLiteral("Localização da não Conformidade"), confor), 0, 0, 1, 3);
  // Each frame of marks lists them top to bottom; the indexes of the
  // first frame rise downwards, those of the others fall.
  struct Quadro {
    const char* legenda;
    std::vector<std::pair<int, const char*>> marcas;
  };
  // The marks use the indexes 0 to 4, 7 to 14 and 17 to 19, sixteen in all; 5, 6, 15 and 16 are
  // never created. That is why loops over the marks go through kMarcasNconf instead of counting
  // from 0 to 19.
  const Quadro quadros[] = {
      {"Itens à Verificar",
       {{0, "Ponteiro Solto Deformado"},
        {1, "Visor Embaç/Rasp/Solto"},
        {2, "Sobre Pressurizado"},
        {3, "Sub Pressurizado"},
        {4, "Inadequado"}}},
      {"Válvula de Descarga", {{9, "Cabo Solto/Pint. Deform."}, {8, "Gatilho Solto/Pint Deform."}, {7, "Inadequado"}}},
      {"Pintura de Recipiente",
       {{14, "Embaçamento"}, {13, "Falhas de Aplicação"}, {12, "Descascamento"}, {11, "Raspas Visíveis"}, {10, "Escorrimento"}}},
      {"Serigrafia", {{19, "Com Falhas"}, {18, "Ilegiveis"}, {17, "Falta de Aderência"}}},
  };
  int coluna = 0;
  for (const Quadro& q : quadros) {
    auto* quadro = new QGroupBox(QString::fromUtf8(q.legenda), confor);
    auto* lq = new QVBoxLayout(quadro);
    for (const auto& [n, legenda] : q.marcas)
      lq->addWidget(b.add(check, n, quadro)), check[n]->setText(QString::fromUtf8(legenda));
    lq->addStretch();
    // Frames fill two columns from row 1: the third one has coluna 2 and lands on row 2, column 0.
    // Four frames end on row 2, so "Outros" can take row 3.
    grade->addWidget(quadro, 1 + coluna / 2, coluna % 2);
    ++coluna;
  }
  auto* outros = new QGroupBox(QStringLiteral("Outros"), confor);
  auto* lo = new QVBoxLayout(outros);
  for (int n = 0; n < 2; ++n) lo->addWidget(b.add(Text5, n, outros)), Text5[n]->setMaxLength(80);
  grade->addWidget(outros, 3, 0, 1, 2);
  auto* serie = new QHBoxLayout;
  serie->addWidget(new QLabel(QStringLiteral("Nº de Série :"), confor));
  QLineEdit* t16 = b.add(T, 16, confor);
  t16->setMaxLength(15);
  // The serial is not meant to be typed here: aprov_Click copies it from T(1), and Table3_DblClick
  // takes it from the chosen row.
  t16->setEnabled(false);
  serie->addWidget(t16);
  grade->addLayout(serie, 4, 0);
  b.add(Command3D2, 0, confor)->setText(QStringLiteral("&Confirma  F2"));
  grade->addWidget(Command3D2[0], 4, 1);
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), confor);
  table3->setDataSource(confo);
  table3->setMinimumHeight(70);
  grade->addWidget(table3, 5, 0, 1, 2);
  confor->hide();

  b.onClick(check, &ident1::check_Click);
  b.onClick(Command3D2, &ident1::Command3D2_Click);
  b.onDblClick(table3, &ident1::Table3_DblClick);
}

namespace {

// The marks of the panel in the order of the table's columns.
void mostramarcas(ui::ControlArray<QCheckBox>& check, const std::array<bool, 16>& marcas) {
  // marcas[i] belongs to the box kMarcasNconf[i], the same mapping Command3D2_Click uses to read
  // the boxes back. An empty array is all false and so unticks all sixteen.
  for (size_t i = 0; i < marcas.size(); ++i) check[kMarcasNconf[i]]->setChecked(marcas[i]);
}

}  // namespace

// Opens the panel on the cylinder of "Nº Cilindro".
void ident1::aprov_Click() {
  try {
    // Lists the whole order first; the serial step below narrows confo to the one cylinder.
    confo->setRecordSource(QStringLiteral("SELECT * FROM [NCONFORMIDADES] WHERE OS = ?"), {T[0]->text()});
    confo->refresh();
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  T[16]->setText(T[1]->text());
  if (T[16]->text().isEmpty()) return;
  // Called by hand because a disabled box gets no focus to lose. It normalises the serial and then
  // runs nconf_T16_LostFocus, which checks the cylinder and loads its marks.
  t_LostFocus(16);
  mostrapainel(confor);
}

// The serial look-up: the cylinder must be one of the order's saved
// cylinders; its stored marks, or none, fill the panel.
void ident1::nconf_T16_LostFocus() {
  QString serie = T[16]->text();
  T[16]->setText(common::padronizatexto(serie));
  if (T[16]->text().isEmpty()) {
    confor->hide();
    return;
  }
  try {
    // dt(1) is also the control carregaordem ties to table1, so from here on it holds this one
    // cylinder and no longer the order's full list.
    dt[1]->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ?"),
                           {T[0]->text(), T[16]->text()});
    dt[1]->refresh();
    if (dt[1]->recordset().count() == 0) {
      common::exibemensagem(
          QStringLiteral("Equipamento Não localizado nesta OS!") + QChar(13) + QStringLiteral("Impossível Prosseguir!"), 48,
          common::shared().titulomsg);
      confor->hide();
      return;
    }
  } catch (const db::DbError& e) {
    avisafalha(e);
    confor->hide();
    return;
  }
  mostranconformidade();
}

// The pair's stored marks, or none, into the panel.
void ident1::mostranconformidade() {
  // The key joins order and serial. The row is held under it, and Command3D2_Click builds the same
  // key to get it back, so both must go through chavenconformidade.
  const QString chave = chavenconformidade(T[0]->text(), T[16]->text());
  try {
    confo->setRecordSource(QStringLiteral("SELECT * FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"),
                           {T[0]->text(), T[16]->text()});
    confo->refresh();
  } catch (const db::DbError& e) {
    avisafalha(e);
    confor->hide();
    return;
  }
  db::RecordSet& rs = confo->recordset();
  if (rs.count() == 0) {
    // With no stored row the pair is held as new, and marks and texts are emptied; otherwise those
    // of the cylinder shown before would be saved under this one.
    nconflida_.opened(chave);
    mostramarcas(check, {});
    Text5[0]->clear();
    Text5[1]->clear();
    return;
  }
  rs.moveFirst();
  nconflida_.loaded(chave, db::loadedRow(rs));
  const NConformidade n = lenconformidade(rs);
  mostramarcas(check, n.marcas);
  // A null text in the row shows as an empty box.
  Text5[0]->setText(n.outros1.value_or(QString()));
  Text5[1]->setText(n.outros2.value_or(QString()));
}

// A mark found rejects the cylinder.
void ident1::check_Click(int Index) {
  // Unticking a mark does not approve the cylinder again, and a cylinder already rejected does not
  // run the rule twice.
  if (!check[Index]->isChecked() || OP[1]->isChecked()) return;
  OP[1]->setChecked(true);
  // The rule of the option is run explicitly, as the user's own click on "R&epr" would do.
  op_Click(1);
}

// Stores the marks of the pair and saves the cylinder with them.
void ident1::Command3D2_Click(int) {
  const common::Shared& s = common::shared();
  if (T[0]->text().isEmpty() || T[16]->text().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Impossível Prosseguir, O Campo Lote Nº Ou Nº de Série Está Em Branco!"), ui::vbQuestion,
                         s.titulomsg);
    return;
  }
  NConformidade n;
  n.os = T[0]->text();
  n.nserie = T[16]->text();
  // Position i is the table's column order, not the box number, as in mostramarcas.
  for (size_t i = 0; i < n.marcas.size(); ++i) n.marcas[i] = check[kMarcasNconf[i]]->isChecked();
  n.outros1 = Text5[0]->text();
  n.outros2 = Text5[1]->text();
  // Text in "Outros" alone is no non-conformity.
  if (!n.algumamarca()) {
    confor->hide();
    return;
  }
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, s.titulomsg);
    return;
  }
  const QString chave = chavenconformidade(n.os, n.nserie);
  bool falhou = false;
  if (!common::gravaperguntando(
          nconflida_.forSave(chave),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            GravacaoNConformidade g;
            try {
              g = gravanconformidade(common::bnc5(), n, lido);
            } catch (const db::DbError& e) {
              avisagravacao(e);
              // The error has been shown already; the flag stops the steps below, since nullopt
              // alone would read as a completed save.
              falhou = true;
              return std::nullopt;
            }
            // On a conflict the row held stays the old one; only a completed save replaces it with
            // the row as written.
            if (g.conflito) return g.conflito;
            nconflida_.loaded(chave, g.linha);
            return std::nullopt;
          },
          [&] { mostranconformidade(); }) ||
      falhou)
    return;
  try {
    // Narrows the grid to the pair just stored. The marks are written before the cylinder, whose
    // own save comes next.
    confo->setRecordSource(QStringLiteral("SELECT * FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"), {n.os, n.nserie});
    confo->refresh();
  } catch (const db::DbError& e) {
    avisagravacao(e);
    return;
  }
  Ok_Click();
  confor->hide();
}

// A double click deletes the row under the cursor, or loads it back.
void ident1::Table3_DblClick() {
  db::RecordSet& rs = confo->recordset();
  if (!rs.isOpen() || rs.count() == 0 || rs.bof() || rs.eof()) return;
  const common::Shared& s = common::shared();
  // "No" is the default button, so a plain Enter loads the row back rather than deleting it.
  const int resposta = ui::dialogs().msgBox(QStringLiteral("Deseja Excluir o Registro Selecionado?"),
                                            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg);
  // Read before anything is deleted, because the refresh after a deletion moves the recordset away
  // from this row.
  const NConformidade n = lenconformidade(rs);
  if (resposta != ui::vbNo) {
    if (!security::direitos().podeexcluir) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"), 48, s.titulomsg);
      return;
    }
    try {
      excluinconformidade(common::bnc5(), n.os, n.nserie);
      // The row held is dropped only if it is the one deleted; a later save of that pair must not
      // be compared with a row that no longer exists.
      if (nconflida_.key == chavenconformidade(n.os, n.nserie)) nconflida_ = {};
      confo->refresh();
    } catch (const db::DbError& e) {
      avisafalha(e);
    }
    return;
  }
  T[16]->setText(n.nserie);
  // Serial and held row change together, so that a following "Confirma" finds this row under its
  // own key.
  nconflida_.loaded(chavenconformidade(n.os, n.nserie), db::loadedRow(rs));
  mostramarcas(check, n.marcas);
  if (n.outros1) Text5[0]->setText(*n.outros1);
  if (n.outros2) Text5[1]->setText(*n.outros2);
}

}  // namespace secondline
