// The hose test form's boxes as they are typed: their keys, the next
// months on entry, the normalisation on leaving, the service look-up, the
// month of manufacture, the previous seal's test, the test pressure of the
// type, the length and sleeve checks, and the two order boxes that look an
// order up or start it.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/discharge_test_record.h"
#include "workshop/hose_test_record.h"
#include "workshop/testemangueiras/testemangueiras.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

// Text that is no number counts as 0 in the length and sleeve checks.
double numerode(const QString& texto) { return lenumero(texto).value_or(0); }

}  // namespace

void testemangueiras::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void testemangueiras::t_GotFocus(int Index) {
  // The next month needs the current service row for the period in days and the current order row
  // for DATA SAIDA. Without either, or with a period of 0 or less, the box keeps its text; the
  // fraction of a day is dropped, 182.6 counting as 182.
  if (Index == 6 || Index == 7) {
    db::RecordSet& s = materiais->recordset();
    db::RecordSet& o = data1->recordset();
    if (s.isOpen() && !s.bof() && !s.eof() && o.isOpen() && !o.bof() && !o.eof()) {
      const QString periodo = Index == 6 ? QStringLiteral("PERIODO DA INSP") : QStringLiteral("PERIODO DO TESTE");
      const double dias = s[periodo].toDouble();
      if (dias > 0)
        if (const std::optional<QString> mes = proximomes(o[QStringLiteral("DATA SAIDA")].toDate(), int(dias)))
          t[Index]->setText(*mes);
    }
  }
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

void testemangueiras::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 4:
    case 11:
      servico(Index);
      return;
    case 5:
      t[5]->setText(mesanomangueira(t[5]->text()));
      return;
    case 15: {
      try {
        // A seal found copies its test into the boxes, type included, while an unknown one resets
        // the choices to the defaults. mostra leaves t(0) alone, so the copy stays with the order
        // in hand.
        if (const std::optional<TesteMangueira> anterior = testedolacre(common::bnc5(), t[15]->text()))
          mostra(*anterior, false);
        else
          padroes();
        tela_ = {};  // a copy, not the order's own test
      } catch (const std::exception& e) {
        avisa(platform::errorText(e));
      }
      listatestes(t[0]->text());
      return;
    }
    case 0:
    case 8:
      ordem(Index);
      return;
    default:
      return;
  }
}

void testemangueiras::servico(int Index) {
  const QString& ordem = t[Index == 4 ? 0 : 8]->text();
  // Box 4 belongs to the order in t(0), box 11 to the one in t(8). Below six characters there is
  // no full order number yet, five being a client's number alone, and the service is not checked.
  if (ordem.size() < 6) return;
  QLineEdit* caixa = t[Index];
  try {
    if (caixa->text().isEmpty()) {
      apontaservicos(*materiais, std::nullopt);
      Panel3D7->raise();
      Panel3D7->show();
      common::shared().opcaoform = Index == 4 ? QStringLiteral("2") : QStringLiteral("1");
      return;
    }
    // A code that is found leaves materiais pointed at that service, where t_GotFocus reads the
    // inspection periods.
    if (apontaservicos(*materiais, caixa->text()) > 0) return;
  } catch (const std::exception& e) {
    avisa(platform::errorText(e));
    return;
  }
  avisa(QStringLiteral("não Cadastrado!"));
  caixa->clear();
  caixa->setFocus();
}

void testemangueiras::m_KeyPress(int Index, int& KeyAscii) {
  const QString texto = m[Index]->text();
  if (KeyAscii == '.' || KeyAscii == ',') {
    // One separator of each kind, and no point after a comma: "1.250" lets a comma through to
    // filtranumero, but "12,5" takes neither. An accepted point skips that filter.
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == '.' && texto.contains(u','))) {
      KeyAscii = 0;
      return;
    }
    if (KeyAscii == '.') return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void testemangueiras::m_LostFocus(int Index) {
  auto zera = [this](int i) {
    if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
  };
  auto condena = [this] {
    Check3D3->setChecked(false);
    QString obs = t[9]->text();
    if (acrescentanota(obs, NotaCondenada)) t[9]->setText(obs);
  };
  auto diferenca = [&](int medido, int destino) {
    zera(1);
    if (const std::optional<double> d = diferencacomprimento(numerode(m[medido]->text()), numerode(m[1]->text()))) {
      m[destino]->setText(textonumero(*d));
      // Qualified because the local lambda condena hides the function that judges the difference.
      if (workshop::condena(*d)) condena();
    }
  };
  switch (Index) {
    case 3:
      zera(3);
      // The real length is proposed as the final one: 15,2 in m(3) is copied to m(5) and its
      // difference goes to m(6). m(7) waits until m(5) itself loses the focus.
      m[5]->setText(m[3]->text());
      diferenca(3, 6);
      return;
    case 5:
      zera(5);
      diferenca(5, 7);
      return;
    case 4:
      zera(4);
      // A short sleeve adds its note but leaves Check3D3 as it is, unlike a condemned length.
      if (luvacurta(Combo1->currentIndex(), numerode(m[4]->text()))) {
        QString obs = t[9]->text();
        if (acrescentanota(obs, NotaUniao)) t[9]->setText(obs);
      }
      return;
    default:
      return;
  }
}

void testemangueiras::Combo1_LostFocus() {
  // The pressure goes by position in the list, so the order of Combo1's items must match
  // pressaodotipo; a position without one leaves m(2) alone.
  if (const std::optional<QString> p = pressaodotipo(Combo1->currentIndex())) m[2]->setText(*p);
}

// ---- The order boxes -------------------------------------------------------

void testemangueiras::ordem(int Index) {
  const QString numero = t[Index]->text();
  if (numero.isEmpty()) return;
  // Five characters in t(0) are a client's number and open the picker of that client's orders; in
  // t(8) the same text is looked up as an order.
  if (Index == 0 && numero.size() == 5) {
    listaordens();
    return;
  }
  try {
    if (apontaordem(*data1, numero) > 0) {
      garanteandamento(common::bnc4(), numero);
      apontatestes(*data2, numero);
    } else if (pergunta((Index == 0 ? QStringLiteral("Não Cadastrada!") : QStringLiteral("Ordem de Serviço Não Cadastrada!")) +
                        QStringLiteral("\nDeseja iniciar nova Ordem?"))) {
      const GravacaoMangueira g =
          criaordemmangueira(common::bnc(), common::bnc4(), numero, ui::clock().today(), security::direitos().podegravar);
      if (g.resultado != GravacaoMangueira::Gravado) {
        // Refused or failed: no order came into hand, and the sheet keeps
        // every box as its user typed it, the number included.
        avisa(g.mensagem);
        t[Index]->setFocus();
        return;
      }
      apontaordem(*data1, numero);
    } else {
      t[Index]->clear();
      t[Index]->setFocus();
    }
  } catch (const std::exception& e) {
    avisa(platform::errorText(e));
    t[Index]->setFocus();
    return;
  }
  // The hose in entry is a new one of the order.
  const QString guardado = t[Index]->text();
  common::limpatela(*this);
  t[0]->setText(guardado);
  if (Index == 8) t[8]->setText(guardado);
  padroes();
}

void testemangueiras::listaordens() {
  try {
    // From here data1 holds the client's orders, not one order, until an order is looked up again.
    if (apontaordensdocliente(*data1, t[0]->text().left(5)) == 0) {
      avisa(QStringLiteral("Não Há Ordens Para Este Cliente!"));
      return;
    }
  } catch (const std::exception& e) {
    avisa(platform::errorText(e));
    return;
  }
  panX1->raise();
  panX1->show();
  table4->setFocus();
}

}  // namespace workshop
