// The correction letters of an NF-e: the panel, the next number, the
// sending and its record. A letter is sent only for a note that is not
// cancelled, by a user who may save; its files are named by the note's key
// as an NF-e's, in the client folder (an NFC-e's consumer's), and its record carries
// the company filter with every value bound.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "fiscal/cce_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfe/retornos.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_nfe.h"
#include "platform/db/record_set.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"

namespace fiscal {
namespace {

const QChar CR(13);
// The captions in legendadacarta and proximacarta spell out the 20 as text, so a change here has
// to be made there too.
constexpr int MaximoCartas = 20;
const QString Instrucao = QStringLiteral("Digite o Motivo Com no Minimo 15 Dígitos");

QString legendadacarta(int numero) {
  return QStringLiteral("Número desta Carta ") + QString::number(numero) + QStringLiteral(" Max:20");
}

// Shows its own message, so callers only have to return when it gives true.
bool cancelada(const pedidos& f) {
  if (!f.op[4]->isChecked()) return false;
  common::exibemensagem(QStringLiteral("Nota Fiscal Cancelada Não permite Carta de Correção!!"), ui::vbExclamation,
                        common::shared().titulomsg);
  return true;
}

}  // namespace

// The next number (the note's last letter by date, plus one) and what
// depends on it: the caption and the send button.
static void proximacarta(pedidos& f) {
  const std::optional<int> ultima = ultimacarta(common::bnc(), f.texto(11), filtroempresa(common::empresa()));
  // With 19 as the last letter the next is 20 and may still be sent; with 20 it is 21, above the
  // maximum, and the button is disabled. A note without letters starts at 1.
  f.estado.numerocce = ultima ? *ultima + 1 : 1;
  f.Label16->setText(legendadacarta(f.estado.numerocce));
  f.Text7->setPlainText(Instrucao);
  if (f.estado.numerocce <= MaximoCartas) {
    // Enabled and captioned again each time, because an earlier note that had used up its letters
    // may have left the button off.
    f.CommandXPFree13->setEnabled(true);
    f.CommandXPFree13->setText(QStringLiteral("Ok"));
    f.Text7->setFocus();
  } else {
    f.CommandXPFree13->setEnabled(false);
    f.CommandXPFree13->setText(QStringLiteral("Execedeu a 20 Cartas"));
  }
}

void pedidos::cce_Click() {
  chama(QStringLiteral("cce"));
  if (cancelada(*this)) return;
  common::shared().arquivoanexo = QStringLiteral("cce.txt");
  ui::forms().show(QStringLiteral("leiame"), ui::ShowMode::Modal);
  vbacc->move(ui::twips(2760), ui::twips(1560));
  vbacc->show();
  vbacc->raise();
  // The number is worked out on each opening, since estado.numerocce may still belong to another
  // note.
  proximacarta(*this);
  DataGrid2->setDataSource(cartasdanota(common::bnc(), texto(11), filtroempresa(common::empresa())));
}

void pedidos::CommandXPFree33_Click() { cce_Click(); }

// Goes back to writing a new letter after an old one was looked at: number, caption and text are
// set again, and the button that DataGrid2_DblClick enabled for the chosen letter is switched off.
void pedidos::CommandXPFree30_Click() {
  proximacarta(*this);
  CommandXPFree29->setEnabled(false);
}

void pedidos::CommandXPFree13_Click() {
  chama(QStringLiteral("enviacce"));
  // The right to save is asked first, so the message about a cancelled note appears only to a user
  // who may save.
  if (!podegravar() || cancelada(*this)) return;
  estado.nomecertificado = escolhecertificado();
  // The flag decides whether to go on, not the certificate's name. Nothing has been sent or
  // recorded at this point.
  if (!estado.certificadook) {
    unsetCursor();
    return;
  }
  // A line break of the box counts as CR LF, two characters and two blanks.
  QString correcao = Text7->toPlainText();
  correcao.replace(u'\n', QStringLiteral("\r\n"));
  correcao = common::formatacampoalfa(correcao, 0);
  // Measured on the text after formatacampoalfa, not on what was typed. Fifteen characters pass
  // and fourteen are refused.
  if (correcao.size() < 15) {
    common::exibemensagem(QStringLiteral("Necessário informar o texto da correção com no mínimo 15 caracteres"), ui::vbCritical);
    return;
  }
  correcao = common::formatacampoalfa(correcao, 0);
  // Swaps one character for one, so the length stays the same and the limit below counts each line
  // break as two. Exactly 1000 characters pass.
  correcao.replace(u'\r', u' ').replace(u'\n', u' ');
  if (correcao.size() > 1000) {
    common::exibemensagem(QStringLiteral("O texto da correção deve ter até 1000 caracteres"), ui::vbCritical);
    return;
  }
  const common::IssuingCompany& empresa = common::empresa();
  const db::SqlCondition filtro = filtroempresa(empresa);
  const int numero = estado.numerocce;
  const QString chave = texto(44);
  // Emptied before sending, because the test further down takes a filled protocol as a sign that
  // this letter got one; the value of an earlier letter would mislead it.
  estado.protocolocce.clear();
  QString dados, retorno, mensagem, dataregistro, resultado;
  int status = 0;
  {
    // The inner block ends the life of the transmitter and of the wait cursor before any of the
    // message boxes below opens.
    const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
    const ui::WaitCursor ampulheta;
    const QString datahora = ui::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    resultado = componente->EnviaCCe2G(cbws->currentText(), estadofiscal().ambiente, estado.nomecertificado, VersaoEvento, dados,
                                       retorno, status, mensagem, chave, correcao, 1, numero, datahora, estado.protocolocce,
                                       dataregistro, {}, {}, {});
  }
  // The letter number goes into the file name, so the letters of one note do not overwrite each
  // other: letter 2 gives the key plus "-procNFe-CC-e2.XML", or "-falhaC2.XML" when it fails.
  const QString sufixo = QString::number(numero) + QStringLiteral(".XML");
  // Only status 135 counts as success. Otherwise the returned message is written to the failure
  // file and the method ends before the note's header and the letter's record are touched, so the
  // number is not used up.
  if (status != 135) {
    const QString arquivo =
        arquivodocliente(common::shared().tiponota, texto(0), Text13[0]->text(), chave + QStringLiteral("-falhaC") + sufixo);
    common::relatorio().arquivoxml = arquivo;
    ui::dialogs().msgBox(QStringLiteral("Atenção: o Envio da Carta de Correção eletrônica Falhou") + CR + mensagem + CR + CR,
                         ui::vbOKOnly, common::shared().titulomsg);
    substitui(arquivo, mensagem);
    return;
  }
  const QString arquivo =
      arquivodocliente(common::shared().tiponota, texto(0), Text13[0]->text(), chave + QStringLiteral("-procNFe-CC-e") + sufixo);
  common::relatorio().arquivoxml = arquivo;
  // Without a protocol no result file is written, yet the header and the letter's record below
  // still are.
  if (!estado.protocolocce.isEmpty()) substitui(arquivo, resultado);
  const QString data = reescrevecarimbo(dataregistro, Carimbo::SemFuso);
  // The pattern must match the text that reescrevecarimbo gives. Qt returns an invalid date and
  // time, not an error, for a text that does not fit.
  const QDateTime quando = QDateTime::fromString(data, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  // An NFC-e's letter goes on its own header, never on an NF-e of the same number.
  const int tipo = common::shared().tiponota == 5 ? 5 : 3;
  gravacceanota(common::bnc(), tipo, identidadedanota(tipo, texto(11), empresa), estado.protocolocce, quando);
  escreve(85, estado.protocolocce);
  escreve(86, data);
  gravacarta(common::bnc(), {texto(11), numero, quando, estado.protocolocce, correcao, empresa.cnpjempresa}, filtro);
  ui::dialogs().msgBox(QStringLiteral("Atenção: o Envio da Carta de Correção eletrônica efetuado com Sucesso!!"),
                       ui::vbExclamation, QStringLiteral("Sucesso!\""));
}

void pedidos::DataGrid2_DblClick() {
  // A double click with no current row or no record set does nothing.
  if (!DataGrid2->moveToCurrentRow() || !DataGrid2->recordset()) return;
  const db::RecordSet& rs = *DataGrid2->recordset();
  const int carta = int(rs["CARTA"].toInt());
  Label16->setText(legendadacarta(carta));
  Text7->setPlainText(rs["texto"].text());
  // The chosen letter is kept apart from estado.numerocce, which goes on holding the next number
  // to send.
  estado.cceescolhida = carta;
  CommandXPFree29->setEnabled(true);
}

}  // namespace fiscal
