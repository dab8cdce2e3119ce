#include "workshop/normas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/norm_record.h"

namespace workshop {
namespace {

const QString kCaption = QStringLiteral("Cadastro de normas/Codigo projeto");

QString hoje() { return ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")); }

bool datavalida(const QString& texto) { return !texto.isEmpty() && common::readDayMonthYear(texto).has_value(); }

QString numero(const QVariant& v) { return db::isNull(v) ? QStringLiteral("0") : company::textolocal(db::toDouble(v)); }

}  // namespace

normas::normas() : ui::FormBase(QStringLiteral("normas")) {
  setWindowTitle(kCaption);
  nnor1 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  salvar = registers::itemmenu(opcoes, "salvar", "Salvar", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opcoes, "excluir", "Excluir", QKeySequence(Qt::Key_F5));
  imprimir = registers::itemmenu(opcoes, "imprimir", "Imprimir Lista Completa", QKeySequence(Qt::CTRL | Qt::Key_P));
  opcoes->addSeparator();
  fechar = registers::itemmenu(opcoes, "fechar", "Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  int rotulos = 0;
  const auto rotulo = [&](const char* texto, int linha, int coluna) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), gr);
    l->setText(QString::fromUtf8(texto));
    g->addWidget(l, linha, coluna);
  };
  const auto caixa = [&](int i, int limite, int linha, int coluna, int largura = 1) {
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(limite);
    g->addWidget(e, linha, coluna, 1, largura);
  };
  // In the order Enter goes through the fields.
  rotulo("Tipo:", 0, 0);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), gr);
  g->addWidget(Combo1, 0, 1);
  rotulo("Fabricante", 0, 2);
  caixa(0, 15, 0, 3);
  rotulo("Capacid.", 0, 4);
  M = b.add<ui::MaskedEdit>(QStringLiteral("M"), gr);
  M->setMaxLength(12);
  g->addWidget(M, 0, 5);
  rotulo("Código projeto:", 1, 0);
  caixa(1, 25, 1, 1);
  rotulo("Capac Extintora:", 1, 2);
  caixa(2, 25, 1, 3);
  rotulo("Norma", 1, 4);
  caixa(3, 10, 1, 5);
  rotulo("P Trabalho", 2, 0);
  caixa(7, 10, 2, 1);
  rotulo("P Teste", 2, 2);
  caixa(8, 10, 2, 3);
  rotulo("Data Cadastro:", 2, 4);
  caixa(5, 10, 2, 5);
  rotulo("Arquivo Pdf:", 3, 0);
  caixa(6, 250, 3, 1, 4);
  rotulo("Descricão Norma:", 4, 0);
  t4 = b.add<QPlainTextEdit>(QStringLiteral("t(4)"), gr);
  t4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t4->setTabChangesFocus(true);
  t4->setMaximumHeight(64);
  g->addWidget(t4, 4, 1, 1, 5);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Salvar"));
  g->addWidget(CommandXPFree2, 5, 5);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Procurar"));
  g->addWidget(CommandXPFree1, 3, 5);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), gr);
  DataGrid1->setDataSource(nnor1);
  g->addWidget(DataGrid1, 6, 0, 1, 6);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);

  const auto teclas = [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); };
  b.onKeyPress(t, [teclas](int, int& KeyAscii) { teclas(KeyAscii); });
  b.onKeyPress(t4, [this](int& KeyAscii) {
    if (KeyAscii == 27) security::frameKeyPress(*this, KeyAscii);
  });
  b.onKeyPress(M, [this](int& KeyAscii) {
    M_KeyPress(KeyAscii);
    if (KeyAscii) security::frameKeyPress(*this, KeyAscii);
  });
  b.onGotFocus(t, &normas::t_GotFocus);
  b.onLostFocus(t, &normas::t_LostFocus);
  b.onLostFocus(t4, [this] {
    QString texto = t4->toPlainText();
    const QString normal = common::padronizatexto(texto);
    if (normal != t4->toPlainText()) t4->setPlainText(normal);
  });
  b.onLostFocus(Combo1, &normas::Combo1_LostFocus);
  b.onClick(CommandXPFree1, &normas::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &normas::CommandXPFree2_Click);
  b.onClick(salvar, &normas::CommandXPFree2_Click);
  b.onDblClick(DataGrid1, &normas::DataGrid1_DblClick);
  b.onClick(excluir, &normas::DataGrid1_DblClick);
  b.onClick(imprimir, &normas::imprimir_Click);
  b.onClick(fechar, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(980, 600);
}

void normas::Form_Load() {
  try {
    Combo1->clear();
    Combo1->addItems(tiposdeservico(common::bnc()));
    listanormas(*nnor1);
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
}

void normas::Form_Activate() {
  security::frameActivate(*this, gr);
  common::limpatela(*this);
  tela_ = {};
  t4->clear();
  M->setText(QStringLiteral("0"));
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void normas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void normas::Combo1_LostFocus() {
  try {
    listanormasdotipo(*nnor1, Combo1->currentText());
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
  }
}

void normas::t_GotFocus(int Index) {
  if (Index == 5 && t[5]->text().isEmpty()) t[5]->setText(hoje());
}

void normas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  const QString normal = common::padronizatexto(texto);
  if (normal != t[Index]->text()) t[Index]->setText(normal);
  if (Index == 5 && !datavalida(t[5]->text())) t[5]->setText(hoje());
  if (Index == 0) {
    try {
      listanormasdofabricante(*nnor1, Combo1->currentText(), t[0]->text());
    } catch (const std::exception& e) {
      registers::avisaerro(3, e);
    }
  }
}

void normas::M_KeyPress(int& KeyAscii) {
  if (KeyAscii == '.' || (KeyAscii == ',' && M->text().contains(u','))) KeyAscii = 0;
}

void normas::CommandXPFree1_Click() {
  const QString nome =
      ui::dialogs().openFileName(QStringLiteral("Selecione um arquivo PDF"), QString(), QStringLiteral("Arquivos PDF|*.pdf"));
  if (nome.isEmpty()) return;
  if (!nome.toLower().contains(QLatin1String(".pdf"))) {
    common::exibemensagem(QStringLiteral("Selecione um Arquivo PDF por Favor"), 48);
    return;
  }
  t[6]->setText(nome);
}

void normas::CommandXPFree2_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Voce não tem permissão para gravar!"));
    return;
  }
  if (const std::optional<FaltaNorma> falta =
          conferenorma({t[0]->text(), M->text(), Combo1->currentText(), t[1]->text(), t[2]->text(), t[3]->text()})) {
    common::exibemensagem(falta->mensagem, 48, titulo);
    if (QWidget* w = control(falta->foco)) w->setFocus();
    return;
  }
  if (!datavalida(t[5]->text())) t[5]->setText(hoje());
  const Norma n = normadascaixas();
  const core::StartupState& st = core::startup();
  // The entry loaded here takes only what its user changed.
  std::optional<db::LoadedRow> gravadode;  // the row the last save wrote over
  bool falhou = false;
  if (!common::gravaperguntando(
          tela_.forSave(identidadenorma(n)),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            gravadode = lido;
            GravacaoNorma g;
            try {
              g = gravanorma(common::bnc4(), n, pastanormas(st.pastadados, st.pastadocumentos), lido);
            } catch (const std::exception& e) {
              registers::avisaerro(4, e);
              falhou = true;
              return std::nullopt;
            }
            if (g.conflito) return g.conflito;
            tela_.loaded(identidadenorma(n), g.linha);
            return std::nullopt;
          },
          [&] {
            // The entry as stored, found again in the list of its kind.
            const qint64 id = db::toInteger(gravadode->value(QStringLiteral("id")).value_or(QVariant()));
            listanormassalvas(*nnor1, n.tipo);
            db::RecordSet& rs = nnor1->recordset();
            for (int i = 0; i < rs.count(); ++i)
              if (db::toInteger(rs.valueAt(i, 0)) == id) {
                rs.setBookmark(i);
                mostranorma(rs);
                return;
              }
          }) ||
      falhou)
    return;
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Salvou Norma: ") + n.norma + QStringLiteral(" Fabricante: ") + n.fabricante, kCaption,
                        QStringLiteral("false"));
  // the list keeps what it showed; the entry is saved
  ui::resumeNext([&] { listanormassalvas(*nnor1, n.tipo); });
}

void normas::DataGrid1_DblClick() {
  const int linha = DataGrid1->row();
  if (!DataGrid1->moveToCurrentRow()) return;
  const db::RecordSet& rs = nnor1->recordset();
  mostranorma(rs);
  if (!security::direitos().podeexcluir || !common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  const QString acao = QStringLiteral("Excluiu Norma: ") + t[3]->text() + QStringLiteral(" Fabricante: ") + t[0]->text();
  try {
    excluinorma(common::bnc4(), db::toInteger(rs.value(0)));
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
    return;
  }
  DataGrid1->forget(linha);
  tela_ = {};
  security::gravaevento(security::usuario().usuariologado, acao, kCaption, QStringLiteral("false"));
}

Norma normas::normadascaixas() const {
  const auto valor = [](const QString& s) { return company::numerolocal(s).value_or(0); };
  Norma n;
  n.tipo = Combo1->currentText();
  n.projeto = t[1]->text();
  n.norma = t[3]->text();
  n.descricao = t4->toPlainText();
  n.fabricante = t[0]->text();
  if (const auto dia = common::readDayMonthYear(t[5]->text())) n.data = dia->date();
  n.capextintora = t[2]->text();
  n.ptrabalho = valor(t[7]->text());
  n.pteste = valor(t[8]->text());
  n.capacidade = valor(M->text());
  n.pdf = t[6]->text();
  return n;
}

void normas::mostranorma(const db::RecordSet& rs) {
  const QVariant tipo = rs.value(1);
  if (!db::isNull(tipo)) {
    // The entries in turn until one is the kind; the last stays otherwise.
    int onde = 0;
    while (onde < Combo1->count() - 1 && Combo1->itemText(onde) != db::toText(tipo)) ++onde;
    Combo1->setCurrentIndex(onde);
  }
  t[1]->setText(rs["codigo projeto"].text());
  t[3]->setText(rs["norma"].text());
  t4->setPlainText(rs["descricao norma"].text());
  t[0]->setText(rs["fabricante"].text());
  t[5]->setText(db::isNull(rs.value(6)) ? QString() : db::toDate(rs.value(6)).toString(QStringLiteral("dd/MM/yyyy")));
  t[6]->setText(rs["arquivo"].text());
  t[2]->setText(rs["capacidade extintora"].text());
  t[7]->setText(numero(rs.value(QStringLiteral("p trabalho"))));
  t[8]->setText(numero(rs.value(QStringLiteral("p teste"))));
  M->setText(numero(rs.value(QStringLiteral("capacidade"))));
  tela_.loaded(identidadenorma(normadascaixas()), db::loadedRow(rs));
}

void normas::imprimir_Click() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Cadastro de Normas");
  r.nomerelatorio = QStringLiteral("normas");
  core::imprimerelatorio();
}

}  // namespace workshop
