// The other fields of the note: instalments, nature, referenced note,
// vehicle state, exit date, carrier and lot.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "fiscal/note_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace fiscal {
namespace {

// The due date box of the instalment whose day box this is.
int vencimentode(int dias) {
  // The position in diasparcela is the instalment number counted from 0, and its due date box is
  // 70 plus that: the day box at position 2 gives 72. Other boxes give -1, which passosparcelas
  // takes as not a day box.
  for (int i = 0; i < 10; ++i)
    if (pedidos::diasparcela[size_t(i)] == dias) return 70 + i;
  return -1;
}

QString textodata(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Days and due date mirror each other, both counted from the emission date in box 1. Leaving a day
// box rewrites the due date, and leaving a due date box rewrites the days.
void pedidos::passosparcelas(ui::StepRunner& r, int Index) {
  const int vencimento = vencimentode(Index);
  if (vencimento >= 0) {
    r.step(30, [this, Index, vencimento] {
      // With emission 10/01/2024, 30 days give 09/02/2024. Fractions are floored, so 30.7 counts
      // as 30. The emission date is only required when the days are above 0; otherwise the due
      // date is just cleared.
      const double dias = registers::numerodotexto(texto(Index));
      if (dias > 0)
        escreve(vencimento, textodata(datarequerida(texto(1)).addDays(qint64(std::floor(dias)))));
      else
        escreve(vencimento, QString());
    });
    // A step of its own, so the recalculation still runs when step 30 fails on an unreadable
    // emission date.
    r.step(31, [this] {
      if (Check->isChecked()) CommandXPFree14_Click();
    });
  }
  if (Index >= 70 && Index <= 79) {
    r.step(40, [this, Index] {
      const int dias = diasparcela[size_t(Index - 70)];
      // The reverse count: emission 10/01/2024 and due date 09/02/2024 give 30. A due date before
      // the emission gives a negative number, and an unreadable or empty one gives 0.
      if (const std::optional<QDate> d = datadotexto(texto(Index)))
        escreve(dias, QString::number(datarequerida(texto(1)).daysTo(*d)));
      else
        escreve(dias, QStringLiteral("0"));
    });
    r.step(41, [this] {
      if (Check->isChecked()) CommandXPFree14_Click();
    });
  }
}

void pedidos::passosreferencia(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 41) return;
  r.step(50, [this, encerra] {
    const common::Shared& s = common::shared();
    const QString numero = texto(41);
    // Only types 3 and 4 keep a referenced note. For other types both boxes are cleared and the
    // exit goes on with its later steps, whereas an empty number below ends it.
    if (s.tiponota != 3 && s.tiponota != 4) {
      escreve(41, QString());
      escreve(61, QString());
      return;
    }
    if (numero.trimmed().isEmpty()) {
      encerra();
      return;
    }
    const QString naoexiste = QStringLiteral("Nota Fiscal não existe!! digite corretamente por favor");
    if (s.tiponota == 3) {
      // There are two kinds of absence here: an empty optional means the note was not found, while
      // a null value inside it means the note exists but has no key yet. The protocol look-up
      // below follows the same scheme.
      const std::optional<QVariant> chave = chavereferenciada(common::bnc(), numero);
      if (!chave) {
        common::exibemensagem(naoexiste, 48, s.titulomsg);
      } else if (db::isNull(*chave)) {
        escreve(61, QString());
        common::exibemensagem(QStringLiteral("Nota Fiscal Ainda não foi transmitida!!"), 48, s.titulomsg);
      } else {
        escreve(61, db::toText(*chave));
        m[1]->setEnabled(true);
        m[0]->setEnabled(true);
      }
      return;
    }
    const std::optional<QVariant> protocolo = protocolosubstituida(common::bnc(), numero);
    if (!protocolo) {
      common::exibemensagem(naoexiste, 48, s.titulomsg);
    } else if (db::isNull(*protocolo)) {
      common::exibemensagem(QStringLiteral("Nota Fiscal Ainda não foi transmitida!! Impossivel Substituir"), 48, s.titulomsg);
      escreve(41, QString());
    } else {
      t[61]->show();
      escreve(61, db::toText(*protocolo));
    }
  });
}

void pedidos::passosnatureza(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 13) return;
  common::Shared& s = common::shared();
  // Held by shared pointer because the steps run after this method has returned; a plain local
  // captured by reference would be gone by then.
  auto natureza = std::make_shared<std::optional<NaturezaNota>>();
  r.step(60, [this] {
    if (texto(13).startsWith(u'3')) Check4->setChecked(true);
  });
  r.step(61, [this, &s, &r, encerra] {
    if (s.tiponota == 4) {
      // Leaves the nature steps but not the exit: the run resumes at step 70 of t_LostFocus,
      // unlike encerra, which jumps to its end.
      r.jump(70);
      return;
    }
    // A typed code goes on to the look-up in step 62. An empty one opens the nature panel instead,
    // and the exit ends so that no later step acts on a missing nature.
    if (!texto(13).isEmpty()) return;
    QApplication::processEvents();
    PANNATURA->raise();
    PANNATURA->show();
    chama(QStringLiteral("table1"));
    // A company without natures yet is told where they are registered.
    if (DATA2->recordset().count() == 0)
      common::exibemensagem(
          common::comcaminho(QStringLiteral("Nenhuma natureza de operação cadastrada."), common::caminhos::naturezas()), 48,
          s.titulomsg);
    perf->setFocus();
    encerra();
  });
  r.step(62, [this, natureza, &r] {
    *natureza = lenatureza(common::bnc(), texto(13));
    // An unknown code must skip steps 63 to 65, because they dereference the result.
    if (!*natureza) r.jump(70);
  });
  r.step(63, [this, natureza] {
    const NaturezaNota& n = **natureza;
    escreve(13, n.codigo);
    escreve(29, n.descricao);
    // A null tributavel counts as taxed. Only an explicit false clears the flag, and then the ICMS
    // rate is zeroed as well.
    estado.flagsnatureza[0] = db::isNull(n.tributavel) || db::toFlag(n.tributavel);
    if (!estado.flagsnatureza[0]) estado.aliquotas.aliquotaicms = 0;
  });
  r.step(64, [this, natureza] {
    const QVariant& contas = (*natureza)->criacontas;
    // Unlike tributavel, a null here is an error. The flag keeps its former value, falhasaida
    // reports error 94, and the run resumes at step 65.
    if (db::isNull(contas)) throw platform::NumberedError(94, QStringLiteral("Invalid use of Null"));
    estado.flagsnatureza[1] = db::toFlag(contas);
  });
  r.step(65, [this, natureza] {
    estado.naturezaentrada = db::toFlag((*natureza)->entrada);
    PANNATURA->hide();
  });
  r.step(66, [this, &s] {
    if (!estado.flagsnatureza[0]) zeraimposto(common::bnc1(), texto(11), s.tiponota);
  });
  r.step(67, [this, &s] {
    if (temitens(common::bnc1(), texto(11), s.tiponota)) cfopdositens(common::bnc1(), texto(11), s.tiponota, texto(13));
  });
  r.step(68, [this, &s] {
    // With a referenced note in box 41 the timer is not started and focus is not moved. Otherwise
    // the stage is set first, and the timer handler is called once directly so that its first pass
    // does not wait for the interval.
    if (!texto(41).isEmpty()) return;
    s.etapa = 2;
    Timer1->start();
    Timer1_Timer();
    t[10]->setFocus();
  });
}

void pedidos::passosestadoveiculo(ui::StepRunner& r, int Index) {
  if (Index != 5) return;
  r.step(140, [this] {
    const QString uf = Text13[7]->text();
    if (uf.isEmpty()) return;
    const common::Shared& s = common::shared();
    aplicaaliquotas(carregaaliquotas(common::bnc(), OrigemAliquotas::EstadoVeiculo, uf, common::empresa().ufempresa,
                                     estado.flagsnatureza[0], s.tiponota, estado.aliquotas));
  });
}

void pedidos::passostransporte(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index == 3) {
    r.step(160, [this] {
      QString d = texto(3);
      escreve(3, common::formatadata(d));
    });
    r.step(161, [this] {
      // Any text still unreadable after step 160, an empty box included, becomes today's date.
      if (!datadotexto(texto(3))) escreve(3, textodata(ui::clock().today()));
    });
  }
  if (Index == 6) {
    r.step(170, [this, encerra] {
      if (texto(6).isEmpty()) {
        encerra();
        return;
      }
      // Written back before step 171, which searches the carrier with whatever the box then holds.
      escreve(6, registers::zeros(texto(6), 5));
    });
    r.step(171, [this, encerra] {
      const std::optional<registers::Transportador> c = registers::letransportador(common::bnc(), texto(6));
      if (c) {
        l[10]->setText(c->transportador);
        return;
      }
      common::exibemensagem(common::comcaminho(QStringLiteral("Não Cadastrado!"), common::caminhos::transportadoras()),
                            48, common::shared().titulomsg);
      escreve(6, QString());
      if (t[6]->isEnabled()) t[6]->setFocus();
      encerra();
    });
  }
}

void pedidos::passoslote(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 20) return;
  // Filled by step 230 and read by steps 231 and 232, so it has to outlive this method.
  auto quantidade = std::make_shared<std::optional<QVariant>>();
  auto recusa = std::make_shared<bool>(false);
  const auto recusalote = [this](const QString& mensagem) {
    common::exibemensagem(mensagem, 48, common::shared().titulomsg);
    escreve(20, QString());
    t[20]->setFocus();
  };
  r.step(230, [this, encerra, quantidade, &r, recusalote] {
    if (texto(20).isEmpty()) {
      encerra();
      return;
    }
    *quantidade = quantidadelote(common::bnc(), texto(10), texto(20));
    if (!*quantidade) {
      recusalote(QStringLiteral("Lote Não Cadastadro!"));
      // An unknown lot has no quantity to dereference, so steps 231 and 232 are skipped while step
      // 240 still runs. An empty lot box ends the exit altogether.
      r.jump(240);
    }
  });
  // A quantity that cannot be compared refuses the lot as well.
  r.step(231, [this, quantidade, recusa] {
    *recusa = true;
    *recusa = numerorequerido(m[6]->text()) > db::toDouble(**quantidade);
  });
  // The comparison is strict: against a lot of 10, a quantity of 10 passes and 12 is refused, with
  // the 10 shown in the message.
  r.step(232, [quantidade, recusa, recusalote] {
    if (*recusa)
      recusalote(QStringLiteral("Não Tem Quantidade suficiente Neste lote!\rEste Lote Possui ") +
                 company::textolocal(db::toDouble(**quantidade)) + QStringLiteral(" Unidades!"));
  });
}

// Tidies the instalments that have no days, then hands the rest of the work to the timer. Days
// count only when above 0, so empty, zero and negative boxes are treated alike.
void pedidos::CommandXPFree14_Click() {
  chama(QStringLiteral("Recalcular"));
  const auto comdias = [this](int i) { return registers::numerodotexto(texto(i)) > 0; };
  // Without days in the first instalment, a total of 150 goes whole into its value box and its
  // days show 0. With days typed there, its value is left untouched here.
  if (!comdias(diasparcela[0])) {
    escreve(diasparcela[0], QStringLiteral("0"));
    // The whole total in one instalment; a total box that holds no amount
    // is copied as it stands.
    const std::optional<double> total = company::numerolocal(m[29]->text());
    m[valorparcela[0]]->setText(total ? textoparcela(db::Money::fromDouble(*total)) : m[29]->text());
  }
  // Starts at 1 because the first instalment was settled above. The others without days lose their
  // day text and get a zero value, so no old amount stays behind.
  for (size_t k = 1; k < diasparcela.size(); ++k)
    if (!comdias(diasparcela[k])) {
      escreve(diasparcela[k], QString());
      m[valorparcela[k]]->setText(textoparcela(db::Money()));
    }
  // The stage is set before the timer starts, so the first tick already finds it.
  common::shared().etapa = 2;
  Timer1->start();
}

}  // namespace fiscal
