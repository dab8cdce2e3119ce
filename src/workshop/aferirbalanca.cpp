/*
 * Edits weighing instruments and their calibrations on one form and prints their reports. Leaving
 * the code field loads the instrument and lists its calibrations, while an empty code opens a
 * panel to pick one. tela_ and afericao_ hold the instrument and the calibration as last read, and
 * saves pass through gravacomconflito, which compares with them and asks when another writer got
 * there first. The two map reports first stage their data in shared tables, under a lock that
 * lasts until the report call returns.
 */
#include "workshop/aferirbalanca.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "registers/form_menus.h"
#include "registers/list_row_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/scale_record.h"

namespace workshop {
namespace {

// Empty or unreadable text gives nullopt, which callers store as no date or, for the calibration's
// own date, refuse.
std::optional<QDate> datadacaixa(const QLineEdit* caixa) {
  const std::optional<QDateTime> d = common::readDayMonthYear(caixa->text());
  if (!d) return std::nullopt;
  return d->date();
}

QString textodata(const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The fields in their tab order: index, label, length.
struct Campo {
  // Position in the control arrays t and chelp, not the place on the screen: the order of the
  // tables below decides that.
  int indice;
  const char* legenda;
  int tamanho;
};
// The boxes are created in this order, and Qt's default tab order follows creation. The indices
// are fixed by the rest of the form, which uses t[9] as the purchase date and t[10] as the field
// that saves on leaving.
constexpr Campo kInstrumento[] = {{0, "Código", 5},
                                  {16, "Equipamento", 25},
                                  {1, "Marca", 30},
                                  {2, "Tipo", 15},
                                  {3, "Carga Máx", 15},
                                  {4, "Menor Divisão", 15},
                                  {17, "Periodicidade da Manutenção", 20},
                                  {5, "Periodicidade das Aferições", 20},
                                  {6, "Localização", 30},
                                  {7, "Procedimento de Uso", 30},
                                  {8, "Procedimento de Convervação", 30},
                                  {9, "Data da Compra", 10},
                                  {10, "Nota Fiscal ", 10}};
// Boxes 11 to 15 make up one calibration; cmd_Click clears exactly this range after a save.
constexpr Campo kAfericao[] = {{11, "Data da Aferição", 10},
                               {12, "Laboratório", 10},
                               {13, "Certificado", 15},
                               {14, "Próxima Aferição", 10},
                               {15, "Observações", 250}};

// Takes the station-wide lock of the shared map tables, or says why not.
bool travamapas(std::optional<db::StagingLock>& trava) {
  try {
    // The lock is built inside the caller's optional, so it lives until the caller returns and
    // covers staging and printing alike.
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    return true;
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48, common::shared().titulomsg);
    // False makes the caller stop before it empties the tables, which may be in use by another
    // station.
    return false;
  }
}


// A calibration's key on the screen: its code and date.
QString chaveafericao(const QString& codigo, const QDate& data) {
  // The separator is a control character that is not typed into a code, so code and date cannot
  // run together. The code is part of the key so that calibrations of two instruments on the same
  // day stay apart.
  return codigo + QChar(u'\x1f') + data.toString(Qt::ISODate);
}

// Saves the row `tela` holds by `chave` (only what its user changed when it
// was loaded), asking when another writer changed the same fields or
// deleted it; No shows it as stored (`recarrega`). True when saved; a
// failure is told as the register's step `passo`.
bool gravacomconflito(db::ScreenRow& tela, const QString& chave,
                      const std::function<GravacaoAfericao(const std::optional<db::LoadedRow>&)>& grava,
                      const std::function<void()>& recarrega, int passo) {
  // Needed because the inner function returns nullopt both for a saved row and for an error
  // already told to the user; this flag separates the two.
  bool falhou = false;
  const bool gravou = common::gravaperguntando(
      tela.forSave(chave),
      [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
        GravacaoAfericao g;
        try {
          g = grava(lido);
        } catch (const std::exception& e) {
          registers::avisaerro(passo, e);
          falhou = true;
          return std::nullopt;
        }
        if (g.conflito) return g.conflito;
        // The row as now stored becomes the new basis, so a second save in a row is not compared
        // with the state before the first.
        tela.loaded(chave, g.linha);
        return std::nullopt;
      },
      recarrega);
  // False after a No and after an error, so callers write their audit row for real saves alone.
  return gravou && !falhou;
}

}  // namespace

aferirbalanca::aferirbalanca() : ui::FormBase(QStringLiteral("aferirbalanca")) {
  // The caption until the first activation, which the opening audit row names.
  setWindowTitle(QStringLiteral("Aferição de Balanças"));
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salvar = registers::itemmenu(opcoes, "salvar", "&Salvar Dados do Equipamento", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opcoes, "excluir", "&Excluir", QKeySequence(Qt::Key_F5));
  imprimir = registers::itemmenu(opcoes, "imprimir", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  mapa = registers::itemmenu(opcoes, "mapa", "Mapa de Aferições", QKeySequence(Qt::CTRL | Qt::Key_M));
  mapaperiodo = registers::itemmenu(opcoes, "mapaperiodo", "Mapa aferições por período");
  fechar = registers::itemmenu(opcoes, "fechar", "&Fechar ", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // Runs on through both blocks: the instrument's labels are Label1 to Label13 and the
  // calibration's Label14 to Label18.
  int proximo = 0;
  const auto poe = [&](QGridLayout* grade, QWidget* pai, const Campo& c, int linha, int coluna, int largura) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++proximo), pai);
    l->setText(QString::fromUtf8(c.legenda));
    QLineEdit* e = b.add(t, c.indice, pai);
    e->setMaxLength(c.tamanho);
    QPushButton* ajuda = b.add(chelp, c.indice, pai);
    ajuda->setText(QStringLiteral("?"));
    // Without focus, a click on "?" does not take the focus from the field, so it does not by
    // itself set off t_LostFocus, which may look up or save.
    ajuda->setFocusPolicy(Qt::NoFocus);
    ajuda->setMaximumWidth(28);
    grade->addWidget(l, linha, coluna);
    grade->addWidget(e, linha, coluna + 1, 1, largura);
    // A field takes its label's column, then as many columns as largura, then the help button: at
    // column 3 with width 1 that is 3, 4 and 5.
    grade->addWidget(ajuda, linha, coluna + 1 + largura);
  };
  // The instrument, two fields a line after the code and the equipment.
  for (int i = 0; i < int(std::size(kInstrumento)); ++i) poe(g, gr, kInstrumento[i], i / 2, (i % 2) * 3, 1);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  Frame1->setTitle(QStringLiteral("Das Aferições"));
  auto* a = new QGridLayout(Frame1);
  for (int i = 0; i < 4; ++i) poe(a, Frame1, kAfericao[i], i / 2, (i % 2) * 3, 1);
  // The remarks span four columns, 1 to 4, which puts their help button in column 5 and leaves
  // column 6 for "Ok".
  poe(a, Frame1, kAfericao[4], 2, 0, 4);
  cmd = b.add<QPushButton>(QStringLiteral("cmd"), Frame1);
  cmd->setText(QStringLiteral("Ok"));
  cmd->setToolTip(QStringLiteral("Salva o lançamento atual."));
  a->addWidget(cmd, 2, 6);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Frame1);
  table1->setDataSource(data1);
  a->addWidget(table1, 3, 0, 1, 7);
  g->addWidget(Frame1, 7, 0, 1, 6);
  // "Inativo" comes after the calibration block in the tab order.
  inat = b.add<QCheckBox>(QStringLiteral("inat"), gr);
  inat->setText(QStringLiteral("Inativo"));
  // The 13 instrument fields fill rows 0 to 6, the last one using just the left half of row 6, so
  // the box fits on the right. The calibration block starts on row 7.
  g->addWidget(inat, 6, 4);
  QPushButton* ajudainat = b.add(chelp, 18, gr);
  ajudainat->setText(QStringLiteral("?"));
  ajudainat->setFocusPolicy(Qt::NoFocus);
  ajudainat->setMaximumWidth(28);
  g->addWidget(ajudainat, 6, 5);

  // The instruments' panel, hidden until the code is left empty.
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), this);
  pan->setCaption(QStringLiteral("Equipamentos"));
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), pan);
  table2->setDataSource(data2);
  table2->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                      {QStringLiteral("MARCA"), QStringLiteral("Marca")},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                      {QStringLiteral("CARGA MAXIMA"), QStringLiteral("Carga Máxima")}});
  (new QVBoxLayout(pan))->addWidget(table2);
  pan->resize(520, 320);
  pan->hide();

  // Runs after the boxes of both tables exist, since it walks through the whole array.
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &aferirbalanca::t_LostFocus);
  b.onClick(cmd, &aferirbalanca::cmd_Click);
  b.onDblClick(table1, &aferirbalanca::table1_DblClick);
  b.onDblClick(table2, &aferirbalanca::table2_DblClick);
  b.onKeyDown(table2, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) table2_DblClick();
  });
  b.onClick(salvar, &aferirbalanca::salvar_Click);
  b.onClick(excluir, &aferirbalanca::excluir_Click);
  b.onClick(imprimir, &aferirbalanca::imprimir_Click);
  b.onClick(mapa, &aferirbalanca::mapa_Click);
  b.onClick(mapaperiodo, &aferirbalanca::mapaperiodo_Click);
  b.onClick(fechar, [this] { closeForm(); });
  // Help is looked up by index and caption, so renumbering a field or changing the window title
  // also changes which help is asked for.
  b.onClick(chelp, [this](int Index) { common::mostraajuda(Index, windowTitle()); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1000, 660);
}

void aferirbalanca::Form_Load() {
  security::frameLoad(*this);
  try {
    // At this point no instrument is chosen, hence the empty code.
    listaafericoes(*data1, QString());
    listainstrumentos(*data2);
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
  // Runs even when a list failed to load. Both kept rows are dropped along with the fields, so the
  // first save is not compared with a row of an earlier load.
  common::limpatela(*this);
  tela_ = {};
  afericao_ = {};
}

void aferirbalanca::Form_Activate() {
  // windowTitle() is also written into the audit rows and passed to the help, so saves made after
  // activation carry this caption.
  setWindowTitle(QStringLiteral("Aferição de Equipamentos"));
  security::frameActivate(*this, gr);
}

void aferirbalanca::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void aferirbalanca::Form_Unload(int&) { security::frameUnload(*this, QStringLiteral("Saiu  ")); }

// Tidies the text first, then acts by field. Since this runs whenever a field is left, passing
// through the code field again reads the instrument anew, and changes not yet saved give way to
// what is stored.
void aferirbalanca::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 0:
      consulta();
      break;
    // The invoice number ends the instrument's fields in the tab order, so leaving it saves the
    // instrument without the menu.
    case 10:
      salvar_Click();
      break;
    case 9:
    case 11:
    case 14:
      if (!t[Index]->text().isEmpty()) {
        QString data = t[Index]->text();
        t[Index]->setText(common::formatadata(data));
        // datavalida is a shared flag, so it is read directly after formatadata, before another
        // date is handled. An invalid date is cleared and then counts as no date.
        if (!common::shared().datavalida) t[Index]->clear();
      }
      break;
    default:
      break;
  }
}

// Fills the fields from a read instrument. kCamposInstrumento pairs a box with a text member and
// salvar_Click walks the same table the other way, so a text field added there is both shown and
// saved. The purchase date and the check box are not text and are handled apart.
void aferirbalanca::mostra(const Instrumento& i) {
  tela_.loaded(i.codigo, i.lido);
  for (const CampoInstrumento& c : kCamposInstrumento) t[c.caixa]->setText(i.*c.texto);
  t[9]->setText(textodata(i.datacompra));
  inat->setChecked(i.inativo);
}

void aferirbalanca::consulta() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você não tem autorização para consultar!"), 48, common::shared().titulomsg);
    return;
  }
  if (t[0]->text().isEmpty()) {
    // The panel lists every instrument, whatever was looked up before.
    try {
      listainstrumentos(*data2);
    } catch (const std::exception& e) {
      registers::avisaerro(2, e);
    }
    // Centres the panel and keeps it from starting outside the form: 1000 by 660 with a panel of
    // 520 by 320 gives 240 and 170, while a form smaller than the panel gives 0.
    pan->move(qMax(0, (width() - pan->width()) / 2), qMax(0, (height() - pan->height()) / 2));
    pan->show();
    pan->raise();
    return;
  }
  const QString codigo = codigoinstrumento(t[0]->text());
  // The code is written back in the form used for the look-up, because saving and listing later
  // read it from the box.
  t[0]->setText(codigo);
  // Cleared before the read, so a read that fails does not leave the previous instrument's tick.
  inat->setChecked(false);
  try {
    if (const std::optional<Instrumento> i = leinstrumento(common::bnc6(), codigo)) {
      mostra(*i);
    } else {
      // A new instrument under the typed code.
      common::limpatela(*this);
      // Put back because limpatela has just emptied the form, the code included.
      t[0]->setText(codigo);
      tela_.opened(codigo);
    }
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
  // Reached for a found, a new and a failed instrument alike, so the list does not keep showing
  // the calibrations of the code before.
  listacalibracoes();
}

void aferirbalanca::listacalibracoes() {
  try {
    listaafericoes(*data1, t[0]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
  }
}

void aferirbalanca::salvar_Click() {
  // Leaving the invoice field calls this too, so an empty code is passed over without a message.
  if (t[0]->text().isEmpty()) return;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não tem autorização para salvar!"), 48, common::shared().titulomsg);
    return;
  }
  Instrumento i;
  i.codigo = t[0]->text();
  for (const CampoInstrumento& c : kCamposInstrumento) i.*c.texto = t[c.caixa]->text();
  i.datacompra = datadacaixa(t[9]);
  i.inativo = inat->isChecked();
  // The instrument loaded here takes only what its user changed.
  if (!gravacomconflito(
          tela_, i.codigo,
          [&](const std::optional<db::LoadedRow>& lido) {
            return gravainstrumento(common::bnc6(), i, security::usuario().usuariologado, ui::clock().today(), lido);
          },
          [&] {
            // Runs when the user declines to overwrite. If the instrument has been deleted
            // meanwhile, nothing is read and the fields stay as typed.
            if (const std::optional<Instrumento> guardado = leinstrumento(common::bnc6(), i.codigo)) mostra(*guardado);
          },
          5))
    return;
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Salvou Afericação do equipamento ") + i.codigo + QStringLiteral(", "), windowTitle(),
                        QStringLiteral("false"));
}

// Saves the calibration in boxes 11 to 15 under the code shown. The instrument's own fields are
// not saved here.
void aferirbalanca::cmd_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você não tem autorização para salvar!"), 48, common::shared().titulomsg);
    return;
  }
  if (const std::optional<QDate> data = datadacaixa(t[11])) {
    // The members are filled by position, so this order must follow the declaration of Afericao.
    // An empty next date goes in as nullopt.
    const Afericao a{codigo, *data, t[12]->text(), t[13]->text(), datadacaixa(t[14]), t[15]->text()};
    // The calibration loaded here takes only what its user changed; No
    // shows it as stored.
    if (gravacomconflito(
            afericao_, chaveafericao(codigo, *data),
            [&](const std::optional<db::LoadedRow>& lido) {
              return gravaafericao(common::bnc6(), a, security::usuario().usuariologado, ui::clock().today(), lido);
            },
            [&] {
              // The list is read again first, so the search below meets the stored values and not
              // those from before the conflict.
              listacalibracoes();
              db::RecordSet& rs = data1->recordset();
              for (int i = 0; i < rs.count(); ++i)
                if (db::toDate(rs.valueAt(i, 1)) == *data) {
                  // Makes the matching row the current one, as mostraafericao reads the current
                  // row. With no match the loop ends and the fields stay as they are.
                  rs.setBookmark(i);
                  mostraafericao(rs);
                  return;
                }
            },
            6)) {
      security::gravaevento(security::usuario().usuariologado,
                            QStringLiteral("Salvou Afericação do equipamento ") + codigo + QStringLiteral(", "), windowTitle(),
                            QStringLiteral("false"));
      for (int i = 11; i <= 15; ++i) t[i]->clear();
      // Forgotten with the fields, so the next calibration typed starts as a new one.
      afericao_ = {};
    }
    t[11]->setFocus();
  } else {
    common::exibemensagem(QStringLiteral("Digite a data da aferição!"), 48, common::shared().titulomsg);
    t[11]->setFocus();
  }
  // Also runs after a refusal or a missing date, so the list shows the stored state in either
  // case.
  listacalibracoes();
}

void aferirbalanca::table1_DblClick() {
  // A double click with no row under it does nothing.
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = data1->recordset();
  mostraafericao(rs);
  t[11]->setFocus();
  // The calibration is already loaded for editing at this point, so answering No to either
  // question, or lacking the right to delete, leaves it ready to change.
  if (!security::direitos().podeexcluir || !common::confirma(QStringLiteral("Deseja excluir?")) ||
      !common::confirma(QStringLiteral("Confirme?")))
    return;
  try {
    registers::excluilinhadalista(
        common::bnc6(), rs,
        {security::usuario().usuariologado,
         QStringLiteral("Excluir Afericação do equipamento ") + t[0]->text() + QStringLiteral(", "), windowTitle()});
    // Reached after a deletion without error; a failed one keeps the loaded row as the basis for
    // saving.
    afericao_ = {};
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
  }
  listacalibracoes();
}

void aferirbalanca::mostraafericao(const db::RecordSet& rs) {
  const Afericao a = afericaode(rs);
  t[11]->setText(a.data.isValid() ? a.data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  t[12]->setText(a.laboratorio);
  t[13]->setText(a.certificado);
  t[14]->setText(textodata(a.proxima));
  t[15]->setText(a.observacoes);
  // The key takes code and date from the row itself and not from the boxes, so it names the stored
  // calibration. cmd_Click builds the same key from the screen, and a changed date therefore gives
  // another key.
  afericao_.loaded(chaveafericao(a.codigo, a.data), db::loadedRow(rs));
}

void aferirbalanca::excluir_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você não tem autorização para excluir"), 48, common::shared().titulomsg);
    return;
  }
  // A copy, since limpatela empties the box further down while the code is still needed for the
  // audit rows.
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  try {
    // An unknown code ends here, before the user is asked to confirm anything.
    if (!leinstrumento(common::bnc6(), codigo)) return;
    if (!common::confirma(QStringLiteral("Deseja excluir?")) || !common::confirma(QStringLiteral("Confirme?"))) return;
    // The instrument and its calibrations go together or not at all; the
    // audit rows tell only what was done.
    if (!excluiinstrumento(common::bnc6(), codigo)) return;
  } catch (const std::exception& e) {
    registers::avisaerro(8, e);
    return;
  }
  const QString& usuario = security::usuario().usuariologado;
  security::gravaevento(usuario, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "), windowTitle(),
                        QStringLiteral("false"));
  security::gravaevento(usuario, QStringLiteral("Exclui Todas as Afericações do equipamento ") + codigo + QStringLiteral(", "),
                        windowTitle(), QStringLiteral("false"));
  // Fields and both kept rows go together, so nothing of the deleted instrument serves as the
  // basis of a later save. The list is then read for the empty code.
  common::limpatela(*this);
  tela_ = {};
  afericao_ = {};
  listacalibracoes();
  t[0]->setFocus();
}

// Copies the chosen code into the field and loads nothing itself: the focus goes to the code
// field, and leaving that runs consulta. Without a current row the panel closes and the code stays
// as it was.
void aferirbalanca::table2_DblClick() {
  if (table2->moveToCurrentRow()) t[0]->setText(data2->recordset()[QStringLiteral("CODIGO")].text());
  pan->hide();
  t[0]->setFocus();
}

void aferirbalanca::imprimir_Click() {
  common::Shared& s = common::shared();
  // The period comes back through the shared texts datainicial and datafinal; a cancelled or
  // unreadable one ends without a report.
  if (!common::pegaperiodo()) return;
  const std::optional<QDateTime> inicio = common::readDayMonthYear(s.datainicial);
  const std::optional<QDateTime> fim = common::readDayMonthYear(s.datafinal);
  if (!inicio || !fim) return;
  // The request is one shared object, so what an earlier report left in it is cleared before the
  // new values go in.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório");
  r.nomerelatorio = QStringLiteral("aferiba1");
  // Both dates are included, and the code enters as a quoted literal, so the report holds the
  // calibrations of the instrument on the screen.
  r.formulaselecao = QStringLiteral("{AFERICAO.DATA DA AFERICAO} >= ") + report::dateLiteral(inicio->date()) +
                     QStringLiteral(" and {AFERICAO.DATA DA AFERICAO} <= ") + report::dateLiteral(fim->date()) +
                     QStringLiteral(" and {CONTROLE DE AFERIACOES.CODIGO} = ") + report::textLiteral(t[0]->text());
  core::imprimerelatorio();
}

// Runs one staging step and shows its failure without passing it on, so the caller goes on to its
// next step. linha is the number shown, 1 to 3 in the callers here.
void aferirbalanca::etapa(int linha, const std::function<void()>& passo) {
  try {
    passo();
  } catch (const std::exception& e) {
    // A NumberedError brings its own number and description; another exception is shown with its
    // what() text and the number 5.
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(QStringLiteral("Erro na linha: %1 - %2 %3")
                             .arg(linha)
                             .arg(n ? n->description() : QString::fromUtf8(e.what()))
                             .arg(n ? n->number() : 5),
                         ui::vbOKOnly, common::shared().titulomsg);
  }
}

void aferirbalanca::mapa_Click() {
  const db::Connection& bnc6 = common::bnc6();
  // From the emptying of the shared map tables to the end of the report no
  // other station stages into them.
  std::optional<db::StagingLock> trava;
  if (!travamapas(trava)) return;
  etapa(1, [&] { esvaziamapas(bnc6); });
  // Left empty, it stands for all instruments. It is set when a code is on the screen and the user
  // wants that one alone.
  std::optional<QString> codigo;
  if (!t[0]->text().isEmpty() && common::confirma(QStringLiteral("Somente do Equipamento atual?"))) codigo = t[0]->text();
  // Both steps get the same choice, so instruments and last calibrations in the map tables match.
  // They follow the emptying, or rows of an earlier map would be printed with them.
  etapa(2, [&] { mapainstrumentos(bnc6, codigo); });
  etapa(3, [&] { mapaultimas(bnc6, codigo); });
  common::limparelatorio();
  common::relatorio().titulorelatorio = QStringLiteral("Relatório de Aferições");
  common::relatorio().nomerelatorio = QStringLiteral("aferiba2");
  core::imprimerelatorio();
}

void aferirbalanca::mapaperiodo_Click() {
  const db::Connection& bnc6 = common::bnc6();
  std::optional<db::StagingLock> trava;
  if (!travamapas(trava)) return;
  etapa(1, [&] { esvaziamapas(bnc6); });
  // Asked after the emptying and under the lock, so cancelling leaves the map tables empty; the
  // lock goes when trava is destroyed on return.
  if (!common::pegaperiodo()) return;
  const std::optional<QDateTime> inicio = common::readDayMonthYear(common::shared().datainicial);
  const std::optional<QDateTime> fim = common::readDayMonthYear(common::shared().datafinal);
  if (!inicio || !fim) return;
  // Unlike mapa_Click, no code is passed: the period alone limits both steps.
  etapa(2, [&] { mapaperiodoinstrumentos(bnc6, inicio->date(), fim->date()); });
  etapa(3, [&] { mapaperiodoafericoes(bnc6, inicio->date(), fim->date()); });
  common::limparelatorio();
  common::relatorio().titulorelatorio = QStringLiteral("Relatório de Aferições");
  common::relatorio().nomerelatorio = QStringLiteral("aferiba4");
  core::imprimerelatorio();
}

}  // namespace workshop
