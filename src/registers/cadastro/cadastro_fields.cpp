// The client register: what the boxes do while the user types and when
// they are left, the client-code lookup among them.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/cnpj_cpf.h"
#include "common/dates.h"
#include "common/fixed_fields.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/municipio_record.h"
#include "registers/row_write.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// These two mark a client abroad in the city and city code boxes. Combo2_LostFocus compares
// against the same values to remove them, so text written with any other spelling would stay
// behind.
const QString kExterior = QStringLiteral("EXTERIOR");
const QString kCodigoExterior = QStringLiteral("9999999");
const QString kIsento =
    QStringLiteral("Inscrição Estadual \"ISENTO\" não é gravada: o cliente isento fica com a Inscrição Estadual em branco.");

using common::bnc;

QString hoje() { return ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")); }

// passo is the step number given to etapa in t_LostFocus, such as 80 for the city rule, and not a
// source line. An exception that carries no number of its own is shown as 5.
void erro(const std::exception& e, int passo) {
  const auto* numerado = dynamic_cast<const platform::NumberedError*>(&e);
  ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha %2 - %3").arg(numerado ? numerado->number() : 5).arg(passo).arg(platform::errorText(e)),
                       ui::vbExclamation,
                       common::shared().titulomsg);
}

}  // namespace

void cadastro::t_GotFocus(int Index) {
  if (Index == 0) atualizaavul();
  if (Index == 14) t[14]->setText(hoje());
  // Box 18 holds the multi-line remarks. Selecting all of it on entry would let the first key
  // typed replace the whole text.
  if (Index != 18) ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

void cadastro::t_KeyDown(int Index, int& KeyCode, int Shift) {
  // Zeroing KeyCode consumes the key, and the return keeps it from navegaseta.
  if (Index == 18 && KeyCode == ui::vbKeyReturn && (Shift & ui::vbCtrlMask)) {
    // Ctrl+Enter leaves the remarks, where Enter makes a new line.
    KeyCode = 0;
    common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  common::navegaseta(KeyCode);
}

void cadastro::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  // Enter acts as Tab except in the remarks, where it has to make a new line.
  if (KeyAscii == ui::vbKeyReturn && Index != 18) common::enviatecla(ui::vbKeyTab, true);
}

void cadastro::M_GotFocus(int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); }

void cadastro::M_KeyPress(int Index, int& KeyAscii) {
  const QString atual = M[Index]->text();
  // A separator already present is not accepted twice. With "1,5" in the box both "," and "." are
  // dropped; with "1.5" a second "." is dropped, while "," is left to filtranumero.
  if ((KeyAscii == '.' || KeyAscii == ',') && atual.contains(QChar(KeyAscii))) {
    KeyAscii = 0;
  } else if (KeyAscii == '.') {
    if (atual.contains(u',')) KeyAscii = 0;
  } else {
    KeyAscii = common::filtranumero(KeyAscii);
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void cadastro::c1_LostFocus() {
  // The salesman is chosen once; a new number or a release opens it again.
  if (c1->isEnabled()) c1->setEnabled(false);
}

void cadastro::Combo2_LostFocus() {
  // Any country entry that does not start with 1058 counts as abroad and overwrites state, city
  // and city code together.
  if (!Combo2->currentText().startsWith(QLatin1String("1058"))) {
    t[7]->setText(QStringLiteral("EX"));
    t[6]->setText(kExterior);
    t[10]->setText(kCodigoExterior);
    return;
  }
  // Back on 1058, only boxes still holding the markers are cleared: "EX" goes, while a state such
  // as "SP" typed by the user stays.
  if (t[7]->text() == QLatin1String("EX")) t[7]->clear();
  if (t[6]->text() == kExterior) t[6]->clear();
  if (t[10]->text() == kCodigoExterior) t[10]->clear();
}

// The work runs as numbered steps from 10 to 100, and each reads the boxes afresh because an
// earlier step may have rewritten them. The method is also called directly with index 0, to look
// up a client whose code was set by the program.
void cadastro::t_LostFocus(int Index) {
  int passo = 0;
  // Runs one step; an error is shown and the handler goes on with the
  // next. A step answers false to end the handler.
  auto etapa = [&passo](int n, const std::function<bool()>& corpo) {
    passo = n;
    try {
      return corpo();
    } catch (const std::exception& e) {
      erro(e, passo);
      // Answering true after an error lets the following steps run; only a step that itself
      // answers false ends the handler.
      return true;
    }
  };
  auto normaliza = [this, Index] {
    QString s = texto(Index);
    escreve(Index, common::padronizatexto(s));
    return true;
  };

  if (!etapa(10, [&] {
        escreve(Index, common::trocasimbolos(texto(Index)));
        return true;
      }))
    return;
  // Box 57 goes through the symbol replacement and this step only, then leaves, so the general
  // text rules below never touch it.
  if (Index == 57) {
    etapa(20, [&] {
      // Exempt stays; anything else is a valid CNPJ, formatted, or nothing.
      QString s = texto(57);
      if (s != QLatin1String("ISENTO") && s != QLatin1String("ISENTO.") && !s.isEmpty()) escreve(57, common::formatacnpj(s));
      return true;
    });
    return;
  }
  if (Index != 33 && Index != 51) etapa(30, normaliza);
  // The address list is split and stored here. A list with a semicolon but no client code ends the
  // handler, since there is no client to store it under.
  if (Index == 51 && !etapa(40, [&] {
        regraemails();
        return !(texto(51).contains(u';') && t[0]->text().trimmed().isEmpty());
      }))
    return;
  etapa(50, [&] {
    if (Index != 57) avul->setEnabled(true);
    return true;
  });
  if (Index == 4)
    etapa(60, [&] {
      regraendereco(4);
      return true;
    });
  // A state of EX fills in the city and its code and ends the handler, so the later steps do not
  // run for it.
  if (Index == 7 && !etapa(70, [&] {
        if (t[7]->text().toUpper() != QLatin1String("EX")) return true;
        regraestado();
        return false;
      }))
    return;
  if (Index == 6 && !etapa(80, [&] { return regramunicipio(); })) return;
  // The text is normalised again because the rules above may have changed it since step 30.
  if (Index != 32 && Index != 33) etapa(90, normaliza);

  // The masks below are applied only when their separator is missing, so leaving a box a second
  // time does not format it twice.
  etapa(100, [&] {
    const QString s = texto(Index);
    switch (Index) {
      case 0:
        procuracodigo();
        break;
      case 16:
        if (s.isEmpty()) t[16]->setText(QStringLiteral("S/N"));
        break;
      case 2:
        if (s.isEmpty()) t[2]->setText(QStringLiteral("CLIENTE"));
        break;
      case 3:
        if (s.isEmpty()) t[3]->setText(QStringLiteral("SEG TRABALHO/COMPRAS"));
        break;
      case 9:
        if (!s.contains(u'-')) t[9]->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@@")));
        break;
      // Five characters or fewer are left as typed. A longer text without a hyphen gets the mask,
      // so 01310100 becomes 01310-100.
      case 8:
      case 34:
      case 39:
        if (!s.contains(u'-') && s.size() > 5) t[Index]->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@")));
        break;
      case 14: {
        QString data = s;
        common::formatadata(data);
        t[14]->setText(hoje());
        break;
      }
      // Values from 0 to 12 are kept. A 13 empties the box and brings the focus back to it.
      case 15: {
        const QString mes = zeros(s, 2);
        t[15]->setText(mes);
        const double n = numerodotexto(mes);
        if (n < 0 || n > 12) {
          t[15]->clear();
          t[15]->setFocus();
        }
        break;
      }
      case 12:
        regracnpj();
        break;
      case 13:
        if (s == QLatin1String("ISENTO")) {
          // An exempt client is one without a state registration: the notes
          // read the empty box as exempt. The user is told, not left to find
          // the word gone.
          t[13]->clear();
          common::exibemensagem(kIsento);
        } else if (!s.isEmpty() && !s.contains(u'.'))
          t[13]->setText(common::aplicamascara(s, QStringLiteral("@@@.@@@.@@@.@@@")));
        break;
      default:
        break;
    }
    return true;
  });
}

// --- Address rules --------------------------------------------------------

void cadastro::regraendereco(int Index) {
  const QString s = t[Index]->text();
  // Only the first comma counts: "Rua A, 12, fundos" gives the address "Rua A" and the number "12,
  // fundos". If box 16 is already filled it keeps its value, and the address is still cut at the
  // comma.
  const qsizetype virgula = s.indexOf(u',');
  if (virgula < 0) return;
  if (t[16]->text().isEmpty()) t[16]->setText(s.mid(virgula + 1).trimmed());
  t[Index]->setText(s.left(virgula));
}

void cadastro::regraestado() {
  t[6]->setText(kExterior);
  t[10]->setText(kCodigoExterior);
}

// True lets t_LostFocus go on with its remaining steps. A blank city, a state of EX and a city not
// found all give false.
bool cadastro::regramunicipio() {
  const QString cidade = t[6]->text();
  if (cidade.trimmed().isEmpty()) return false;
  if (t[7]->text().toUpper() == QLatin1String("EX")) {
    t[10]->setText(kCodigoExterior);
    return false;
  }
  // For a client abroad there is no municipality to look up, so the code is left as it stands.
  if (!Combo2->currentText().startsWith(QLatin1String("1058"))) return true;
  // The old code is cleared before the query. If the lookup throws, the new city is not left
  // paired with the previous city's code.
  t[10]->clear();
  const std::optional<QString> codigo = codigomunicipio(bnc(), cidade, t[7]->text());
  if (!codigo) {
    // City and code are emptied together and the focus returns to the city, so an unknown name
    // cannot stay in the form.
    common::exibemensagem(QStringLiteral("Estado e Cidade Não Cadastrados Impossivel Continuar!!"));
    t[6]->clear();
    t[10]->clear();
    t[6]->setFocus();
    return false;
  }
  t[10]->setText(*codigo);
  return true;
}

// --- CNPJ or CPF and the duplicate panel ---------------------------------

void cadastro::mostraduplicado() {
  db::RecordSet& rs = dadoscnpj->recordset();
  // These are field positions in the duplicate query, in label order: the first label shows field
  // 1 and the last shows field 0. The recordset must stand on a row when this runs, and changing
  // the query's field order breaks the display.
  const int colunas[] = {1, 5, 19, 11, 0};
  for (int i = 0; i < 5; ++i) lb[i]->setText(rs[colunas[i]].text());
}

void cadastro::regracnpj() {
  QString s = t[12]->text();
  // ISENTO skips the number check and the duplicate search, but is still copied to box 57 when
  // that is empty.
  if (s != QLatin1String("ISENTO")) {
    if (s.isEmpty()) return;
    // A hyphen means the number is already formatted, so the person type is not decided again.
    // Without one, a valid CPF marks op[0]; anything else is treated as a CNPJ, formatted and
    // marked as op[1].
    if (!s.contains(u'-')) {
      if (common::validacpf(s)) {
        op[0]->setChecked(true);
      } else {
        QString numero = s;
        s = common::formatacnpj(numero);
        t[12]->setText(s);
        op[1]->setChecked(true);
      }
    }
    // formatacnpj gives an empty text for an invalid number. Leaving here avoids a search for a
    // blank number and keeps box 57 as it was.
    if (s.isEmpty()) return;
    // The current client's code goes along with the number, so the query knows which client is
    // asking.
    listacnpjrepetido(*dadoscnpj, s, t[0]->text());
    db::RecordSet& rs = dadoscnpj->recordset();
    if (rs.count() > 0) {
      rs.moveFirst();
      mostraduplicado();
      p->move(88, 72);
      p->show();
      p->raise();
    }
  }
  if (t[57]->text().isEmpty()) t[57]->setText(t[12]->text());
}

void cadastro::dadoscnpj_Click() {
  db::RecordSet& rs = dadoscnpj->recordset();
  // The panel's data may not be open yet, since the list is first read in regracnpj.
  if (!rs.isOpen() || rs.count() == 0) return;
  // Each click shows the next duplicate and wraps from the last to the first; with a single row
  // the same one is shown again.
  if (!rs.eof()) rs.moveNext();
  if (rs.eof()) rs.moveFirst();
  mostraduplicado();
}

// --- E-mail list ----------------------------------------------------------

void cadastro::regraemails() {
  // Without a client code the message is shown and the list is not reloaded. t_LostFocus tests the
  // same condition afterwards and stops there.
  if (texto(51).contains(u';')) {
    if (t[0]->text().trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"));
      return;
    }
    separaemails();
  }
  carregaemails();
}

// --- Client code ----------------------------------------------------------

void cadastro::procuracodigo() {
  // The labels and small boxes are emptied before any return, so nothing of the previous client
  // remains beside a new or blank code.
  for (int i = 0; i < 7; ++i) Label23[i]->clear();
  QPalette verde = Label23[0]->palette();
  verde.setColor(QPalette::Window, QColor(128, 255, 128));
  Label23[0]->setPalette(verde);
  for (QLineEdit* e : {Text1, Text2, Text3}) e->clear();
  QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty()) return;
  // The padded code is written back to the box because the other methods read the client code from
  // there and not from this variable.
  if (codigo.size() < 5) {
    codigo = zeros(codigo, 5);
    t[0]->setText(codigo);
  }
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  // This recordset is shared: the phone and e-mail saves receive the same rsclientes, so it has to
  // stand on the client shown.
  abrecliente(rsclientes, bnc(), codigo);
  if (rsclientes.count() == 0) {
    // The client the screen showed, deleted since by another station: told
    // so, and the screen keeps no code under which to save an empty client.
    if (const std::optional<db::RowClaim> excluido =
            excluidodesde(bnc(), QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("CODIGO DO CLIENTE"), codigo, tela_)) {
      // The check above reads tela_, so the screen and tela_ are reset only after it. The claim it
      // returned is a separate value and still serves the message below.
      limpa();
      tela_ = {};
      common::avisaexcluido(*excluido);
      c1->setEnabled(true);
      return;
    }
    limpa();
    // limpa has emptied the form, so the code is put back before the user is asked about keeping
    // it.
    t[0]->setText(codigo);
    tela_.opened(codigo);  // a new client: its save writes over no client saved meanwhile
    if (common::confirma(QStringLiteral("Cliente não Cadastrado! Deseja Manter Este Número para Cadastrar Novo Cliente???")))
      security::gravaevento(security::usuario().usuariologado, QStringLiteral("Abriu numeração de cliente: ") + codigo,
                            windowTitle(), QStringLiteral("False"));
    else
      t[0]->clear();
    c1->setEnabled(true);
    return;
  }
  // The right to consult is asked only once a stored client is found, so a user without it can
  // still open a new number.
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a consultar!"));
    t[0]->clear();
    return;
  }
  preenchercli();
  // For a stored client the salesman is locked; a new or deleted number leaves c1 enabled in the
  // branches above.
  c1->setEnabled(false);
  CommandXPFree6->setText(QStringLiteral("Orbelia"));
  raizes();
  security::ponteiropadrao();
  abasporDireito();
  SSTab2->setCurrentIndex(0);
  CommandXPFree2_Click();
}

}  // namespace registers
