#include "secondline/respon.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/list_row_record.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/respon_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace secondline {

namespace {

// The stage boxes T(1) to T(12), three per row, each under its caption.
const char* const kEtapas[12] = {"Rast. Lotes",    "Ens. Hidtrostat.", "Punção",       "Banho e Secag",
                                 "Pint. Recipient", "Serigrafia",       "Envase de Pó", "Montagem",
                                 "Pressão Estaqu", "Aplic Lacres",     "Cont. Qualidade", "Visto Técnico"};
const char* const kValvulas[3] = {"Formação de Lotes", "Manutenção de Valv.", "Teste de Válvulas"};

const QString kPorOrdem = QStringLiteral("SELECT * FROM [RESPONSA SERVICOS] WHERE OS = ?");
const QString kPorOrdemEDia = QStringLiteral("SELECT * FROM [RESPONSA SERVICOS] WHERE OS = ? AND COALESCE(dIA, '') = ?");
const QString kValvulasDaOrdem = QStringLiteral("SELECT * FROM [RESPONSA VALV] WHERE OS = ?");

QAction* item(QMenu* menu, const char* nome, const char* legenda, QKeySequence tecla = {}) {
  QAction* a = menu->addAction(QString::fromUtf8(legenda));
  a->setObjectName(QString::fromLatin1(nome));
  a->setShortcut(tecla);
  return a;
}

QLabel* legenda(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

// Points the data control at its rows; a failing query is told and leaves
// the grid as it was.
bool aponta(db::DataControl* data, const QString& sql, const db::Params& valores) {
  try {
    data->setRecordSource(sql, valores);
    data->refresh();
    return true;
  } catch (const db::DbError& e) {
    avisafalha(e);
    return false;
  }
}

// Saves the row `tela` holds by `chave` (only what its user changed when it
// was loaded), asking when another writer changed the same fields or
// deleted it: No points `data` at the row (`relista`) and shows it as stored
// (`pega`). True when saved; a failure was told.
bool gravalinha(db::ScreenRow& tela, const QString& chave,
                const std::function<GravacaoResponsaveis(const std::optional<db::LoadedRow>&)>& grava,
                const std::function<bool()>& relista, const std::function<void()>& pega, db::DataControl& data) {
  bool falhou = false;
  const bool gravou = common::gravaperguntando(
      tela.forSave(chave),
      [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
        GravacaoResponsaveis g;
        try {
          g = grava(lido);
        } catch (const db::DbError& e) {
          avisagravacao(e);
          falhou = true;
          return std::nullopt;
        }
        if (g.conflito) return g.conflito;
        tela.loaded(chave, g.linha);
        return std::nullopt;
      },
      [&] {
        if (!relista() || data.recordset().count() == 0) return;
        data.recordset().moveFirst();
        pega();
      });
  return gravou && !falhou;
}

// A stage row's key on the screen: its order and day.
QString chavedodia(const QString& os, const QString& dia) { return os + QChar(u'\x1f') + dia; }

}  // namespace

respon::respon() : ui::FormBase(QStringLiteral("respon")) {
  setWindowTitle(QStringLiteral("Responsáveis por Ordem de Serviço"));
  for (db::DataControl** d : {&data1, &data2}) {
    *d = new db::DataControl(this);
    (*d)->setConnectionKey(common::chave::BNC5);
  }
  ui::FormBuilder b(*this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salvar = item(opcoes, "salvar", "Salvar", QKeySequence(Qt::Key_F2));
  imprimi = item(opcoes, "imprimi", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  opcoes->addSeparator();
  fecha = item(opcoes, "fecha", "&Fechar", QKeySequence(Qt::Key_F12));
  // The help menu has no action on this form.
  QMenu* ajuda = barra->addMenu(QStringLiteral("?"));
  item(ajuda, "conteudo", "Conteúdo", QKeySequence(Qt::Key_F1));
  ajuda->addAction(QStringLiteral("Sobre o %1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()))
      ->setObjectName(QStringLiteral("tarvo"));

  auto* gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* grade = new QGridLayout(gr);
  grade->addWidget(legenda("Nº de Ordem de Serviço", gr), 0, 0, 1, 2);
  grade->addWidget(b.add(T, 0, gr), 1, 0, 1, 2);
  grade->addWidget(legenda("Dia", gr), 0, 2);
  grade->addWidget(b.add(T, 13, gr), 1, 2);
  T[13]->setMaxLength(2);
  for (int i = 1; i <= 12; ++i) {
    const int linha = 2 + 2 * ((i - 1) / 3);
    const int coluna = (i - 1) % 3;
    grade->addWidget(legenda(kEtapas[i - 1], gr), linha, coluna);
    grade->addWidget(b.add(T, i, gr), linha + 1, coluna);
    T[i]->setMaxLength(10);
  }

  auto* lancamentos = b.add<QGroupBox>(QStringLiteral("Frame3D2"), gr);
  lancamentos->setTitle(QStringLiteral("Lançamentos"));
  auto* ll = new QVBoxLayout(lancamentos);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), lancamentos);
  DBGrid1->setDataSource(data1);
  DBGrid1->setMinimumHeight(120);
  ll->addWidget(DBGrid1);
  ll->addWidget(b.add(chelp, 0, lancamentos), 0, Qt::AlignRight);

  auto* valvulas = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  valvulas->setTitle(QStringLiteral("Responsável Válvulas"));
  auto* lv = new QGridLayout(valvulas);
  for (int i = 14; i <= 16; ++i) {
    lv->addWidget(legenda(kValvulas[i - 14], valvulas), 0, i - 14);
    lv->addWidget(b.add(T, i, valvulas), 1, i - 14);
    T[i]->setMaxLength(10);
  }
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), valvulas);
  DBGrid2->setDataSource(data2);
  DBGrid2->setMinimumHeight(120);
  lv->addWidget(DBGrid2, 2, 0, 1, 3);
  salva = b.add<QPushButton>(QStringLiteral("salva"), valvulas);
  salva->setText(QStringLiteral("&Salvar"));
  lv->addWidget(salva, 3, 1);
  lv->addWidget(b.add(chelp, 1, valvulas), 3, 2, Qt::AlignRight);
  for (int i : {0, 1}) {
    chelp[i]->setText(QStringLiteral("?"));
    chelp[i]->setFixedWidth(24);
  }

  auto* quadros = new QHBoxLayout;
  quadros->addWidget(lancamentos, 3);
  quadros->addWidget(valvulas, 2);
  grade->addLayout(quadros, 10, 0, 1, 3);
  auto* botoes = new QHBoxLayout;
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), gr);
  Command1->setText(QStringLiteral("&Salvar"));
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), gr);
  Command2->setText(QStringLiteral("Sair desta Tela"));
  botoes->addStretch();
  botoes->addWidget(Command1);
  botoes->addWidget(Command2);
  grade->addLayout(botoes, 11, 0, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr, 0, Qt::AlignCenter);

  b.onGotFocus(T, &respon::T_GotFocus);
  b.onKeyDown(T, &respon::T_KeyDown);
  b.onKeyPress(T, &respon::T_KeyPress);
  b.onLostFocus(T, &respon::T_LostFocus);
  b.onClick(Command1, &respon::Command1_Click);
  b.onClick(salvar, &respon::Command1_Click);
  b.onClick(Command2, &respon::Command2_Click);
  b.onClick(fecha, [this] { closeForm(); });
  b.onClick(salva, &respon::salva_Click);
  b.onClick(imprimi, &respon::imprimi_Click);
  b.onDblClick(DBGrid1, &respon::DBGrid1_DblClick);
  b.onDblClick(DBGrid2, &respon::DBGrid2_DblClick);
  resize(900, 620);
}

// No audit row on opening: the boxes cleared, the order in hand shown
// with its rows, the names of its first stage row in the boxes.
void respon::Form_Load() {
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::limpatela(*this);
  etapas_ = {};
  valvula_ = {};
  T[0]->setText(common::shared().codigoselecionado);
  T[0]->setEnabled(false);
  if (aponta(data1, kPorOrdem, {T[0]->text()})) {
    db::RecordSet& rs = data1->recordset();
    if (rs.count() > 0) {
      rs.moveFirst();
      pegaetapas();
    }
  }
  aponta(data2, kValvulasDaOrdem, {T[0]->text()});
}

// The screen help is offered at every activation.
void respon::Form_Activate() {
  common::barraprincipal(false);
  security::ponteiropadrao();
  security::carregapermissoes(objectName());
  common::mostraajuda(999, windowTitle());
}

void respon::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

bool respon::gravaetapas() {
  const common::Shared& s = common::shared();
  if (T[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Sem o Número da OS impossivel continuar"), 48, s.titulomsg);
    return false;
  }
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, s.titulomsg);
    return false;
  }
  ResponsaveisDia r;
  r.os = T[0]->text();
  for (int i = 1; i <= 12; ++i) r.etapas[size_t(i - 1)] = T[i]->text();
  r.dia = T[13]->text();
  // A row loaded here takes only what its user changed.
  if (!gravalinha(
          etapas_, chavedodia(r.os, r.dia),
          [&](const std::optional<db::LoadedRow>& lido) { return gravaresponsaveis(common::bnc5(), r, lido); },
          [&] { return aponta(data1, kPorOrdemEDia, {r.os, r.dia}); }, [this] { pegaetapas(); }, *data1))
    return false;
  // From now on the stage grid shows the row of that order and day.
  aponta(data1, kPorOrdemEDia, {r.os, r.dia});
  return true;
}

void respon::Command1_Click() { gravaetapas(); }

void respon::Command2_Click() { closeForm(); }

// The valve row, once the stage row of the order is saved.
void respon::salva_Click() {
  if (!gravaetapas()) return;
  ResponsaveisValvula v;
  v.os = T[0]->text();
  for (int i = 0; i < 3; ++i) v.nomes[size_t(i)] = T[14 + i]->text();
  if (!gravalinha(
          valvula_, v.os, [&](const std::optional<db::LoadedRow>& lido) { return gravavalvulas(common::bnc5(), v, lido); },
          [&] { return aponta(data2, kValvulasDaOrdem, {v.os}); }, [this] { pegavalvulas(); }, *data2))
    return;
  aponta(data2, kValvulasDaOrdem, {v.os});
}

// The responsible persons of the order in hand.
void respon::imprimi_Click() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("responsa");
  r.titulorelatorio = QStringLiteral("Relatório de responsávels");
  r.formulaselecao = QStringLiteral("{RESPONSA SERVICOS.OS} = ") + report::textLiteral(T[0]->text());
  core::imprimerelatorio();
}

bool respon::copialinha(ui::DataGrid* grade, db::DataControl* data, db::ScreenRow& tela) {
  db::RecordSet& rs = data->recordset();
  if (!rs.isOpen() || rs.count() == 0 || !grade->moveToCurrentRow()) return false;
  const common::Shared& s = common::shared();
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           s.titulomsg) == ui::vbNo)
    return true;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Sem permissão para Excluir!"), 48);
    return false;
  }
  try {
    registers::excluilinhadalista(rs);
    tela = {};
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
  grade->reload();
  return false;
}

// Answered No, the row's names become the boxes' (a null name leaves its
// box as it was; the day is kept).
void respon::DBGrid1_DblClick() {
  if (copialinha(DBGrid1, data1, etapas_)) pegaetapas();
}

void respon::pegaetapas() {
  const db::RecordSet& rs = data1->recordset();
  for (int i = 0; i <= 12; ++i)
    if (!rs[i].isNull()) T[i]->setText(rs[i].text());
  etapas_.loaded(chavedodia(rs[0].text(), rs[QStringLiteral("dIA")].text()), db::loadedRow(rs));
}

// Answered No, the valve row becomes the boxes' (a null name empties its box).
void respon::DBGrid2_DblClick() {
  if (copialinha(DBGrid2, data2, valvula_)) pegavalvulas();
}

void respon::pegavalvulas() {
  const db::RecordSet& rs = data2->recordset();
  T[0]->setText(rs[0].text());
  for (int i = 1; i <= 3; ++i) T[13 + i]->setText(rs[i].isNull() ? QString() : rs[i].text());
  valvula_.loaded(rs[0].text(), db::loadedRow(rs));
}

void respon::T_GotFocus(int Index) { ui::selectOnFocus(T[Index], ui::FocusSelection::UpToMaxLength); }

void respon::T_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void respon::T_KeyPress(int, int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  common::enviatecla(ui::vbKeyTab, true);
  KeyAscii = 0;
}

void respon::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
}

}  // namespace secondline
