// The client of the note: the client code t(2) and the quote code t(0),
// with the client's fiscal data, credit and the ICMS figures of its state.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "fiscal/note_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "security/release_password.h"

namespace fiscal {
namespace {

// One set shared by name: abrecliente fills it, the later steps read the row it left, and
// verificaimportacao() looks at the same set. Opening another client changes what all of them see.
db::RecordSet& rsclientes() { return db::sharedRecordSet(QStringLiteral("rsclientes")); }

// A null column counts as false, so a client without the value leaves the check box clear.
bool verdadeiro(const db::Value& v) { return !v.isNull() && v.toBool(); }

}  // namespace

// Acts on the outcome of loading the rates. The message is shown whether or not the run goes on,
// and false tells the caller to end it. Box 7 is overwritten only when the load asks for it.
bool pedidos::aplicaaliquotas(const CargaAliquotas& carga) {
  if (!carga.mensagem.isEmpty()) common::exibemensagem(carga.mensagem, 48, common::shared().titulomsg);
  if (carga.encerra) return false;
  if (carga.reescrevem7) m[7]->setText(company::textolocal(estado.aliquotas.aliquotaicms));
  return true;
}

void pedidos::mostrainterestadual(const QVariant& estadocliente) {
  estado.interestadualcliente = interestadual(common::bnc(), estadocliente, common::empresa().ufempresa);
  m[75]->setText(company::textolocal(estado.interestadualcliente));
}

void pedidos::passoscliente(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 2) return;
  common::Shared& s = common::shared();
  // An empty code passes over all the client steps 181 to 189, so no record is opened for it.
  r.step(180, [this, &r] {
    if (texto(2).isEmpty()) r.jump(190);
  });
  // A padded code of five characters runs this rule through the change
  // of t(2): that run checks the client once, and this one ends.
  r.step(181, [this, encerra] {
    // With "12" typed, "00012" is written back, and that change starts a second run in which code
    // and padded code are equal, so it goes on to 182. The outer run then ends; without that the
    // client would be checked twice.
    const QString codigo = registers::zeros(texto(2), 5);
    if (codigo == texto(2)) return;
    escreve(2, codigo);
    if (codigo.size() == 5) encerra();
  });
  r.step(182, [this, &s, encerra] {
    registers::abrecliente(rsclientes(), common::bnc(), texto(2));
    if (rsclientes().count() == 0) {
      common::exibemensagem(common::comcaminho(QStringLiteral("Cliente não Cadastrado. Verifique por favor"), common::caminhos::clientes()),
                            48, s.titulomsg);
      escreve(2, QString());
      encerra();
    }
  });
  r.step(183, [this] {
    const db::Value tipo = rsclientes()[QStringLiteral("TIPO")];
    estado.clientepf = !tipo.isNull() && tipo.toInt() != 0;
  });
  r.step(184, [this] { l[5]->setText(rsclientes()[QStringLiteral("CLIENTE")].text()); });
  // A missing CGC only warns and the run goes on. A missing INCESTAT in the next step ends it,
  // except when tiponota is 4.
  r.step(185, [&s] {
    if (rsclientes()[QStringLiteral("CGC")].isNull())
      common::exibemensagem(
          QStringLiteral("O CNPJ deste Cliente Não Foi Preenchido!\rIsto Impossibilitará o Salvamento Da Nota!"), 48,
          s.titulomsg);
  });
  r.step(186, [&s, encerra] {
    if (s.tiponota != 4 && rsclientes()[QStringLiteral("INCESTAT")].isNull()) {
      common::exibemensagem(
          QStringLiteral("A Insc. Est. deste Cliente Não Foi Preenchida!\rIsto Impossibilitará o Salvamento Da Nota!"), 48,
          s.titulomsg);
      encerra();
    }
  });
  r.step(187, [this] {
    // The seller of the quote comes first. The client's own seller is used only if the box is
    // still empty after that, so a seller already there is kept.
    if (const std::optional<QString> v = vendedordoorcamento(common::bnc7(), texto(0))) escreve(4, *v);
    if (texto(4).isEmpty()) escreve(4, rsclientes()[QStringLiteral("VENDEDOR")].text());
  });
  r.step(188, [this, &s] {
    if (estado.flagsnatureza[0]) {
      s.etapa = 1;
      Timer1->start();
    } else {
      for (int i : {12, 7, 9}) escreve(i, QStringLiteral("0"));
    }
    Check3->setChecked(verdadeiro(rsclientes()[QStringLiteral("reteriss")]));
  });
  r.step(189, [this, &s, encerra] {
    const db::Value uf = rsclientes()[QStringLiteral("ESTADO")];
    if (!uf.isNull()) {
      CargaAliquotas carga = carregaaliquotas(common::bnc(), OrigemAliquotas::Cliente, uf.variant(),
                                              common::empresa().ufempresa, estado.flagsnatureza[0], s.tiponota, estado.aliquotas);
      // A state without rates is told once per client, so the box can be
      // left again after the message.
      if (carga.encerra) {
        // Only the message is dropped the second time: carga.encerra stays set, so the run ends
        // here again. Another client without rates replaces the remembered code and gets its own
        // message.
        if (estado.clientesemaliquota == texto(2)) carga.mensagem.clear();
        estado.clientesemaliquota = texto(2);
      }
      if (!aplicaaliquotas(carga)) {
        encerra();
        return;
      }
    }
    // Fills box 7 only when it is empty, so a rate already there survives unless the load asked to
    // rewrite it.
    if (m[7]->text().isEmpty()) m[7]->setText(company::textolocal(estado.aliquotas.aliquotaicms));
  });
}

void pedidos::passosorcamento(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 0) return;
  common::Shared& s = common::shared();
  r.step(150, [this, &s, encerra] {
    // Cleared at the start of each exit, so that orcamentoachado, set in step 152, speaks of this
    // quote and not of the one before.
    saida_ = {};
    // The look-up stopped for this quote stays stopped: the box is left.
    if (!orcamentoparado_.isEmpty() && texto(0) == orcamentoparado_) {
      encerra();
      return;
    }
    orcamentoparado_.clear();
    if (s.tiponota == 5) {
      unsetCursor();
      encerra();
      return;
    }
    estado.usarorcamento = false;
    cce->setEnabled(true);
    if (texto(0).isEmpty()) encerra();
  });
  // The client code from the quote code: a code of five characters runs
  // the client code's own rule at once.
  r.step(151, [this] { escreve(2, texto(0).left(5)); });
  // Opens the client again from t(2), which the client's own rule may have changed or emptied
  // meanwhile. If there is none, the jump passes over the client steps 153 to 158 but still
  // reaches notadopedido() in 159.
  r.step(152, [this, &s, &r] {
    registers::abrecliente(rsclientes(), common::bnc(), texto(2));
    if (rsclientes().count() == 0) {
      common::exibemensagem(common::comcaminho(QStringLiteral("Cliente Não Cadastrado!"), common::caminhos::clientes()),
                            48, s.titulomsg);
      escreve(0, QString());
      t[0]->setFocus();
      r.jump(159);
      return;
    }
    saida_.orcamentoachado = true;
    vbf->show();
    vbf->raise();
    posicionacliente();
    Slider1->setValue(1);
    Timer3->setInterval(1000);
    Timer3->start();
  });
  r.step(153, [this] {
    // Emptied first, because poe skips null columns and the previous client's data would otherwise
    // stay in the boxes.
    for (int i : {7, 6, 5, 3, 4}) Text4[i]->clear();
    const db::RecordSet& c = rsclientes();
    const auto poe = [&](int i, const char* coluna) {
      // The column names are read as UTF-8 because of the "Ç" in one of them; read as Latin-1 that
      // letter would become two characters and the column would not be found.
      const db::Value v = c[QString::fromUtf8(coluna)];
      if (!v.isNull()) Text4[i]->setText(v.text());
    };
    poe(7, "ENDEREÇO E MAIL");
    const db::Value ddd = c[QStringLiteral("ddd 1")], fone = c[QStringLiteral("telefone 1")];
    // Area code 11 with telephone 1234 gives "11 1234". A telephone alone is shown as it is, and
    // an area code alone shows nothing.
    if (!ddd.isNull())
      Text4[6]->setText(fone.isNull() ? QString() : ddd.text() + u' ' + fone.text());
    else if (!fone.isNull())
      Text4[6]->setText(fone.text());
    poe(5, "cgc");
    poe(3, "incestat");
    poe(4, "estado");
  });
  r.step(154, [this] { mostrainterestadual(rsclientes()[QStringLiteral("estado")].variant()); });
  // The registration indicator; without a registration the client is
  // also taken as a final consumer.
  r.step(155, [this] {
    // The combo is set after verificaisento(), so for a client without registration the final
    // consumer choice has the last word.
    const bool semregistro = rsclientes()[QStringLiteral("incestat")].isNull();
    verificaisento();
    if (semregistro) Combo10->setCurrentIndex(1);
  });
  r.step(156, [this] {
    const db::RecordSet& c = rsclientes();
    // These boxes are only switched on here, for a client of state "EX" with Check4 ticked;
    // another client does not switch them off again in this step.
    if (c[QStringLiteral("estado")].text() == QLatin1String("EX") && !c[QStringLiteral("estado")].isNull() && Check4->isChecked())
      for (int i : {1, 0, 5}) m[i]->setEnabled(true);
    Check3->setChecked(verdadeiro(c[QStringLiteral("reteriss")]));
  });
  // The client's credit: overdue instalments refuse the note unless it
  // is released.
  r.step(157, [this, &s, encerra] {
    if (!db::toFlag(common::configuracoes().configuracao[42])) return;
    estado.verificaratraso = true;
    const QVariant soma = somaematraso(common::bnc(), texto(2));
    // A null total counts as nothing overdue, as zero does. Above zero the message appears, and
    // only a refused release empties the quote code and ends the run.
    if (db::isNull(soma) || db::toDouble(soma) <= 0) return;
    common::exibemensagem(QStringLiteral("Impossivel Emitir Nota Fiscal para este Cliente..\rO cliente Possui Valores em "
                                         "Atraso\rR$ ") +
                              company::textolocal(db::toDouble(soma)),
                          48, s.titulomsg);
    if (!security::liberaalteracao(3)) {
      escreve(0, QString());
      encerra();
    }
  });
  // The retention base starts again from zero for each client. Without a state the rates cannot be
  // looked up, so the quote code is emptied and the run ends before carregaaliquotas is called.
  r.step(158, [this, &s, encerra] {
    const db::RecordSet& c = rsclientes();
    estado.baseretencao = db::Money();
    const db::Value tipo = c[QStringLiteral("TIPO")];
    estado.clientepf = !tipo.isNull() && tipo.toInt() != 0;
    estado.emailcliente = c[QStringLiteral("ENDEREÇO E MAIL")].text();
    const db::Value uf = c[QStringLiteral("estado")];
    if (uf.isNull()) {
      common::exibemensagem(QStringLiteral("Este Cliente: ") + texto(0).left(5) + u' ' + c[1].text() +
                                QStringLiteral(" Não Possui o Estado Cadastrado Impossivel Continuar!"),
                            48, s.titulomsg);
      escreve(0, QString());
      t[0]->setFocus();
      encerra();
      return;
    }
    // Unlike step 189, this call does not remember clients without rates, so its message comes
    // back on each exit that gets here.
    if (!aplicaaliquotas(carregaaliquotas(common::bnc(), OrigemAliquotas::Orcamento, uf.variant(), common::empresa().ufempresa,
                                          estado.flagsnatureza[0], s.tiponota, estado.aliquotas)))
      encerra();
  });
  // The last step of the quote, reached both after a found client and by the jump from step 152. A
  // false result from notadopedido() ends the exit.
  r.step(159, [this, encerra] {
    if (!notadopedido()) encerra();
  });
}

// Places the client panel at its usual spot, or just right of panvisio when that panel is visible
// and would overlap it; the height on the form does not change. QRect::right() is the last column
// inside the rectangle, so a panel 700 wide at x 0 gives 699, and the 120 twips, a twelfth of an
// inch, are added to that.
void pedidos::posicionacliente() {
  QRect onde(QPoint(ui::twips(9720), ui::twips(240)), vbf->size());
  if (panvisio->isVisible() && onde.intersects(panvisio->geometry())) onde.moveLeft(panvisio->geometry().right() + ui::twips(120));
  vbf->move(onde.topLeft());
}

}  // namespace fiscal
