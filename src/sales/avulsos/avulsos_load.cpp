// Loading a quote with the client's terms, the client's sent quotes and
// the lists that name the quote.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/vendedor_record.h"

namespace sales {

namespace {

// Runs the numbered steps of a routine; a failing one is told with its
// number and the routine goes on (or stops, for `para`).
class Passos {
 public:
  Passos(QString titulo, QString prefixo, bool para) : titulo_(std::move(titulo)), prefixo_(std::move(prefixo)), para_(para) {}
  // Returns true only if the step ran to its end. After a stop, later steps are not run and give
  // no message.
  bool operator()(int n, const std::function<void()>& passo) {
    if (parado_) return false;
    try {
      passo();
      return true;
    } catch (const std::exception& e) {
      ui::dialogs().msgBox(prefixo_ + QString::number(n) + QLatin1Char(' ') + platform::errorText(e), ui::vbExclamation,
                           titulo_);
      // Set from para_: a routine that stops ends at its first failure, while the other kind keeps
      // this false and tells each failure separately.
      parado_ = para_;
      return false;
    }
  }

 private:
  QString titulo_, prefixo_;
  bool para_;
  bool parado_ = false;
};

}  // namespace

// Qt can keep a current item that is not selected, so both are tested; without a selected number
// the result is empty.
QString avulsos::numeroselecionado() const {
  const QListWidgetItem* i = lis->currentItem();
  return i && i->isSelected() ? i->text() : QString();
}

// The quote's key is client, year and number joined without separators, which is why procli fills
// the client with zeros to five digits. With no number selected the key ends after the year.
QString avulsos::codigo() const { return t[0]->text() + common::shared().anoorcamento + numeroselecionado(); }

// The list counts down from 999: 999 is row 0 and 1 is row 998. Any other value, such as the 0 of
// a text that is no number, clears both the current row and the selection, so numeroselecionado
// returns empty.
void avulsos::selecionanumero(int n) {
  if (n >= 1 && n <= 999) {
    lis->setCurrentRow(999 - n);
  } else {
    lis->setCurrentRow(-1);
    lis->clearSelection();
  }
}

// A year missing from the list leaves the choice as it was.
void avulsos::selecionaano(const QString& ano) {
  const int i = List2->findText(ano);
  if (i >= 0) List2->setCurrentIndex(i);
}

// Fills the form from the row rsclientes stands on, and does nothing if that set is closed or at
// its end. The first failing step stops the rest, since later ones build on earlier ones: the
// discount notice needs the value read in step 2.
void avulsos::CARREGARCLIENTEAVULSO() {
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (!rsclientes.isOpen() || rsclientes.eof()) return;
  common::Shared& sh = common::shared();
  Passos passo(QStringLiteral("CARREGARCLIENTEAVULSO"), QStringLiteral("Errorx na linha "), true);
  passo(2, [&] {
    t[5]->setText(rsclientes["CLIENTE"].text());
    t[6]->setText(rsclientes["ENDEREÇO"].text());
    descontocliente = rsclientes["desconto"].toDouble();
  });
  passo(3, [&] { estado().emailcliente = emailsdocliente(common::bancmail(), rsclientes["CODIGO DO CLIENTE"].text()); });
  passo(4, [&] {
    Label4->setVisible(descontocliente != 0);
    if (descontocliente != 0)
      Label4->setText(QStringLiteral("Cliente possui desconto e esta sendo considerado desconto de: ") +
                      QString::number(descontocliente) + QStringLiteral(" % Exceto produtos que ele possua em Lista."));
  });
  passo(5, [&] {
    // A client without a seller must empty both boxes, or the previous client's seller would stay
    // on screen.
    if (rsclientes["vendedor"].isNull()) {
      t[18]->clear();
      l1->clear();
      return;
    }
    t[18]->setText(rsclientes["vendedor"].text());
    db::RecordSet& rsvendedor = db::sharedRecordSet(QStringLiteral("rsvendedor"));
    abrevendedor(rsvendedor, common::bnc(), t[18]->text());
    // Field 1 is taken by position, so it depends on the column order of the seller query. If no
    // seller is found, l1 keeps its text.
    if (rsvendedor.count() > 0)
      l1->setText(rsvendedor[1].isNull() ? QStringLiteral("SEM O NOME DO VENDEDOR") : rsvendedor[1].text());
  });
  passo(6, [&] {
    const double prazo = rsclientes["PRAZO DE PAGAMENTO"].toDouble();
    // A term of 0 reads "À VISTA", one of 30 reads "30 DDL".
    Combo4->setEditText(prazo == 0 ? QStringLiteral("À VISTA") : QStringLiteral("%1 DDL").arg(prazo));
  });
  passo(7, [&] {
    // The client's last quote as stored now: another station may have saved one since the client was read.
    if (sh.opcaoform == QLatin1String("1")) {
      selecionanumero(numeronovo(common::bnc7(), common::bnc(), rsclientes["CODIGO DO CLIENTE"].text(), sh.anoorcamento));
      // Must follow the selection, because codigo() includes the selected number.
      propostonatela = codigo();
    }
    if (sh.opcaoform == QLatin1String("2")) {
      // Text that is no number becomes 0, which clears the selection.
      selecionanumero(core::startup().numeroorcamento.toInt());
      selecionaano(sh.anoorcamento);
    }
  });
}

void avulsos::apontaobservacoes() {
  const QString orc = codigo();
  data2->setRecordSource(QStringLiteral("SELECT * FROM [observacoes no corpo] WHERE orcamento = ? ORDER BY id"), {orc});
  data3->setRecordSource(QStringLiteral("SELECT * FROM [observacoes no rodape] WHERE orcamento = ? ORDER BY id"), {orc});
  data2->refresh();
  data3->refresh();
}

void avulsos::seguecabecalho() {
  // A stored header stays as held: what the form's own write changed is no
  // change of its user's. One that write created is taken as it stands.
  if (cabecalholido.stored) return;
  // Reached only while no stored header is held, as after the form's first line has created one.
  cabecalholido =
      db::loadedRow(common::bnc7(), QStringLiteral("DADOS ORC AVULSOS"), {QStringLiteral("ORCAMENTO = ?"), {codigo()}});
}

// Gives three different answers: an empty row when the quote has no header yet, nothing when the
// header in hand belongs to another code, and otherwise the row as it was loaded.
std::optional<db::LoadedRow> avulsos::cabecalhoaseguir() const {
  if (!temcabecalho) return db::LoadedRow{};
  if (orcamentocarregado != codigo()) return std::nullopt;
  return cabecalholido;
}

// Takes over the header a write returned, together with the code it belongs to; without one,
// nothing changes. temcabecalho is only ever raised here, not lowered.
void avulsos::seguiu(const std::optional<db::LoadedRow>& atual) {
  if (!atual) return;
  cabecalholido = *atual;
  orcamentocarregado = codigo();
  if (atual->stored) temcabecalho = true;
}

// Loads the quote for the client, year and number on screen. It takes rsclientes as it stands: at
// its end, the client counts as unregistered and the form is cleared; otherwise the client comes
// first and the quote over it. Both ways then share the steps for the grid, the billing button and
// the notes. A failing step is told and the rest go on.
void avulsos::procli() {
  common::Shared& sh = common::shared();
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  Passos passo(QStringLiteral("procli"), QStringLiteral("ERRO NA LINHA..: "), false);
  chk1->setChecked(false);
  chk->setChecked(false);
  bool ok = false;
  const int numero = t[0]->text().toInt(&ok);
  // 12 becomes "00012", the form used in the quote's key. Text that is no number, or a negative
  // one, stays as typed.
  if (ok && numero >= 0) t[0]->setText(QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')));

  const bool registrado = rsclientes.isOpen() && !rsclientes.eof();
  if (!registrado) {
    // limpatela also empties the client box, so the typed code is kept and put back afterwards.
    const QString digitado = t[0]->text();
    common::limpatela(*this);
    // The clearing puts the year list on its first entry: back to the year in hand.
    selecionaano(sh.anoorcamento);
    Check3D4->setChecked(false);
    t[0]->setText(digitado);
    sh.opcaoform = QStringLiteral("0");
    // These three go together: with them reset, cabecalhoaseguir gives an empty row and a save
    // would create the header.
    temcabecalho = false;
    orcamentocarregado.clear();
    cabecalholido = {};
  } else {
    sh.etapa = 2;
    // Has to run before codigo() is read, because its step 7 may select another number.
    CARREGARCLIENTEAVULSO();
    const QString orc = codigo();
    std::optional<OrcamentoLido> o;
    passo(5, [&] {
      // The version first: a change between the two reads counts as a change.
      cabecalholido = db::loadedRow(common::bnc7(), QStringLiteral("DADOS ORC AVULSOS"), {QStringLiteral("ORCAMENTO = ?"), {orc}});
      o = leorcamento(common::bnc7(), orc);
    });
    // If no quote was read, the row must not stay either, or it would contradict temcabecalho, set
    // to false next.
    if (!o) cabecalholido = {};
    temcabecalho = o.has_value();
    usuariodocabecalho = o ? o->usuario : QString();
    orcamentocarregado = o ? orc : QString();
    if (o) {
      // Quotes with 1 or 2 here are not shown: 1 gives a message, 2 closes the form. Both leave
      // before the boxes are filled and the grid is pointed at the quote.
      if (o->topicos == 1) {
        common::exibemensagem(QStringLiteral("Este orçamento Não esta disponivel para visualização neste modulo!!"), 48);
        return;
      }
      if (o->topicos == 2) {
        closeForm();
        return;
      }
      // The quote's own terms, and its seller below, replace those CARREGARCLIENTEAVULSO has just
      // taken from the client.
      Combo4->setEditText(o->condicoes);
      t[11]->setText(o->validade);
      t[12]->setText(o->prazoentrega);
      t[2]->setText(o->obs);
      t[18]->setText(o->vendedor);
      desconto->setText(QString::number(o->desconto));
      Label9[0]->setText(o->emissao.isValid() ? o->emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
      M[6]->setText(ui::DataGrid::formatted(QVariant::fromValue(o->valordesconto), QStringLiteral("###,##0.00")));
      Label9[1]->setText(o->alteracao.isValid() ? o->alteracao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
      // salvalinha reads this flag and refuses new lines for a closed quote.
      estado().orcamentofechado = o->fechado;
      Check1->setChecked(o->fechado);
      M[3]->setText(QString::number(o->mediadesconto));
      if (o->formato)
        passo(6, [&] {
          // Keeps a stored value outside 0 to 7 from indexing past the options; an 8 is told as an
          // error of step 6 and no option is ticked.
          if (*o->formato < 0 || *o->formato > 7) throw std::out_of_range("formato");
          opx[*o->formato]->setChecked(true);
        });
    } else {
      // Without a header these are emptied, while the payment terms and the seller keep the
      // client's own values as defaults.
      t[11]->clear();
      t[12]->clear();
      desconto->setText(QStringLiteral("0"));
      M[3]->setText(QStringLiteral("0"));
      // Lines an earlier version left without their header.
      std::optional<QString> separado;
      passo(5, [&] { separado = separadodocabecalho(common::bnc7(), orc); });
      if (separado) common::exibemensagem(avisoseparado(*separado), 48);
    }
    passo(9, [&] { apontaobservacoes(); });
    passo(10, [&] {
      // In SQL a null is neither equal to nor different from 'X', so lines with a null NOVO need a
      // test of their own to be counted.
      const qint64 itens = db::toInteger(common::bnc7().scalar(
          QStringLiteral(
              "SELECT COUNT(SERVICO) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND (NOVO IS NULL OR NOVO <> 'X')"),
          {orc}));
      Label15->setText(QStringLiteral("Itens: %1").arg(itens));
    });
    passo(12, [&] {
      db::RecordSet e =
          common::bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ? ORDER BY CODIGO"),
                               {t[0]->text() + List2->currentText() + numeroselecionado()});
      // Leaves only this step; the ones after it still run.
      if (e.count() == 0) return;
      t[21]->setText(e["DATA DA APROVACAO"].isNull()
                         ? QString()
                         : e["DATA DA APROVACAO"].toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
      const bool aprovador = !e["APROVADOR POR"].isNull();
      t[22]->setText(e["APROVADOR POR"].text());
      chk->setChecked(aprovador);
      // A null final approval leaves the box unticked, as it was set at the start.
      if (!e["APROVAÇÃO FINAL"].isNull()) chk1->setChecked(e["APROVAÇÃO FINAL"].toBool());
    });
    Check3D4->setChecked(o && o->padrao);
  }
  // The text pedidodatela compares with to tell whether the user has changed the order box; it
  // must be taken after the loading above.
  pedidomostrado = t[1]->text();
  SSTab1->setCurrentIndex(0);
  passo(14, [&] { apontalinhas(); });
  // A quote already on the billing worklist as a note to make is not billed again.
  passo(15, [&] {
    const qint64 afazer = db::toInteger(common::bnc7().scalar(
        QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ? AND tipo = 0"), {codigo()}));
    CommandXPFree4->setEnabled(afazer == 0);
  });
  sh.etapa = 2;
  // Called directly, so the work of stage 2 is done now and not at the timer's next tick.
  Timer1_Timer();
  passo(16, [&] {
    if (t[0]->text().trimmed().isEmpty()) return;
    const common::IssuingCompany& e = common::empresa();
    const db::SqlCondition filtro = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
    // The company filter is added only when there are several companies; otherwise it is empty and
    // adds neither text nor values. Its values must stay after the first two, in the order of the
    // question marks.
    notas->setRecordSource(QStringLiteral("SELECT * FROM NOTAS WHERE [nosso pedido] = ? AND status = ?") + filtro.sql +
                               QStringLiteral(" ORDER BY [DATA EMISSAO] DESC"),
                           db::Params{codigo(), true} + filtro.params);
    notas->refresh();
  });
}

void avulsos::lis_DblClick() {
  if (!t[0]->text().isEmpty()) procli();
}

// Moving over the list is enough to set "0", so that a double click keeps the number under it:
// with "1" or "2" left over, CARREGARCLIENTEAVULSO would select another.
void avulsos::lis_MouseMove() { common::shared().opcaoform = QStringLiteral("0"); }

void avulsos::List2_DblClick() {
  // Stored before the client box's handler is called, because codigo() takes the year from here
  // and not from the list.
  common::shared().anoorcamento = List2->currentText();
  t_LostFocus(0);
}

void avulsos::Command14_Click() {
  if (t[0]->text().size() != 5) {
    common::exibemensagem(QStringLiteral("Digite o codigo de um cliente!!"), 48);
    return;
  }
  enviados->setRecordSource(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS] WHERE [CODIGO CLIENTE] = ? ORDER BY CODIGO"),
                            {t[0]->text()});
  enviados->refresh();
  // A client with no sent quotes gets no panel and no message.
  if (enviados->recordset().count() == 0) return;
  vbActiveContainer5->show();
  vbActiveContainer5->raise();
  DataGrid5->setFocus();
}

// A double click without a current row only hides the panel. With one, its code goes into the
// client box and the same handler runs as when that box is left.
void avulsos::DataGrid5_DblClick() {
  db::RecordSet& rs = enviados->recordset();
  if (rs.isOpen() && !rs.eof() && !rs.bof()) {
    t[0]->setText(rs["CODIGO"].text());
    t_LostFocus(0);
  }
  vbActiveContainer5->hide();
}

}  // namespace sales
