// The slips of the form: staging a range or the pending receivables, the
// slip in hand in its boxes and its corrections written back on leaving
// it, the invoice panel, the fine and interest line, and the prints.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "finance/contfaixa/contfaixa.h"
#include "finance/slips_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights.h"

namespace finance {

namespace {

enum class Tipo { Texto, Data, Valor };

struct Vinculo {
  QLineEdit* caixa;
  QString coluna;
  Tipo tipo;
};

// The boxes that follow the slip in hand, and their columns of BOLETOS.
std::vector<Vinculo> vinculos(contfaixa& f) {
  std::vector<Vinculo> v{
      {f.Text1[0], QStringLiteral("DATADOC"), Tipo::Data},
      {f.Text1[1], QStringLiteral("NR DOC"), Tipo::Texto},
      {f.Text1[8], QStringLiteral("VENCIMENTO"), Tipo::Data},
      {f.Text1[6], QStringLiteral("QUANTIDADE"), Tipo::Texto},
      {f.MaskedEdit1[0], QStringLiteral("VALOR"), Tipo::Valor},
      {f.M[1], QStringLiteral("VALOR DOC"), Tipo::Valor},
      {f.Text2[3], QStringLiteral("SACADO"), Tipo::Texto},
      {f.Text2[4], QStringLiteral("ENDERECO"), Tipo::Texto},
      {f.Text2[5], QStringLiteral("CIDADE"), Tipo::Texto},
      {f.Text2[6], QStringLiteral("CGC"), Tipo::Texto},
  };
  for (int i = 0; i < 3; ++i) v.push_back({f.Text2[i], QStringLiteral("INSTRUCOES %1").arg(i + 1), Tipo::Texto});
  const int valores[] = {0, 2, 3, 4, 5};
  for (int n = 0; n < 5; ++n) {
    v.push_back({f.t[2 + 3 * n], QStringLiteral("DATA FATURA%1").arg(n + 1), Tipo::Texto});
    v.push_back({f.t[3 + 3 * n], QStringLiteral("FATURA%1").arg(n + 1), Tipo::Texto});
    v.push_back({f.M[valores[n]], QStringLiteral("IMPORTANCIA%1").arg(n + 1), Tipo::Valor});
  }
  return v;
}

// A box's text for its column's value. An amount box shows 0,00 for no
// amount, and a slip's null amount stays null while its box shows that.
QString mostrado(const QVariant& v, Tipo tipo) {
  if (db::isNull(v)) return tipo == Tipo::Valor ? db::Money().format() : QString();
  switch (tipo) {
    case Tipo::Data:
      return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Valor:
      return db::toMoney(v).format();
    case Tipo::Texto:
      break;
  }
  return db::toText(v);
}

// A box's text as its column keeps it: an empty box is null; a date or an
// amount that does not read as one keeps the slip's value (nullopt).
std::optional<QVariant> gravado(const QString& texto, Tipo tipo) {
  const QString limpo = QString(texto).remove(QStringLiteral("R$")).trimmed();
  if (limpo.isEmpty()) return QVariant();
  switch (tipo) {
    case Tipo::Data:
      if (const auto d = common::readDayMonthYear(limpo)) return QVariant(*d);
      return std::nullopt;
    case Tipo::Valor:
      if (const auto m = db::Money::parseLocal(limpo)) return QVariant::fromValue(*m);
      return std::nullopt;
    case Tipo::Texto:
      break;
  }
  return QVariant(texto);
}

std::optional<double> taxa(const db::RecordSet& rs, const char* coluna) {
  const QVariant v = rs.value(QString::fromLatin1(coluna));
  if (db::isNull(v)) return std::nullopt;
  return db::toDouble(v);
}

void nenhumboleto() {
  ui::dialogs().msgBox(QStringLiteral("Não Existe Nenhum Boleto a Ser Impresso Com este Numero.\rVerifique o Seu Contas a Receber!"),
                       ui::vbExclamation, common::shared().titulomsg);
}

void erronalinha(int linha, const platform::NumberedError& e) {
  common::exibemensagem(QStringLiteral("Erro na linha: %1 erro : %2 - %3").arg(linha).arg(e.number()).arg(platform::errorText(e)), 48,
                        QString());
}

bool podegravar() {
  if (security::direitos().podegravar) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  return false;
}

// The company chosen for the run: its CNPJ, empty for every company.
QString daempresa() { return empresadosboletos(common::empresa()); }

}  // namespace

bool contfaixa::trava() {
  if (trava_) return true;
  try {
    db::holdStaging(trava_);
    return true;
  } catch (const db::DbError&) {
    common::exibemensagem(QStringLiteral("Outra estação está gerando ou imprimindo boletos. Aguarde e tente novamente."));
    return false;
  }
}

bool contfaixa::temboleto() const { return boletos.isOpen() && !boletos.bof() && !boletos.eof(); }

void contfaixa::mostraboleto() {
  mostrando_ = true;
  const bool atual = temboleto();
  for (const Vinculo& v : vinculos(*this)) v.caixa->setText(atual ? mostrado(boletos.value(v.coluna), v.tipo) : QString());
  mostrando_ = false;
  editado_ = false;
}

// Only the boxes typed in go back; a failed write is passed over.
void contfaixa::gravaboleto() {
  if (!editado_ || !temboleto()) return;
  editado_ = false;
  if (!podegravar() || !trava()) {
    mostraboleto();
    return;
  }
  ui::resumeNext([&] {
    std::vector<std::pair<QString, QVariant>> correcoes;
    for (const Vinculo& v : vinculos(*this)) {
      if (v.caixa->text() == mostrado(boletos.value(v.coluna), v.tipo)) continue;
      if (const std::optional<QVariant> valor = gravado(v.caixa->text(), v.tipo)) correcoes.emplace_back(v.coluna, *valor);
    }
    corrigeboleto(boletos, correcoes);
  });
}

void contfaixa::relboletos() {
  ui::resumeNext([&] {
    boletos.open(common::bnc3(), QStringLiteral("SELECT * FROM BOLETOS"));
    if (boletos.count() > 0) boletos.moveFirst();
  });
  mostraboleto();
}

void contfaixa::moveu() {
  mostraboleto();
  common::shared().etapa = 1;
}

void contfaixa::prontos() {
  if (boletos.count() == 0) {
    nenhumboleto();
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto. %1 Boletos Foram Gerados.").arg(boletos.count(), 3, 10, QLatin1Char('0')));
  moveu();
}

// "&Gerar": the receivables of the range, of the company chosen.
void contfaixa::gerar() {
  if (!podegravar()) return;
  std::optional<ui::WaitCursor> espera(std::in_place);
  const QString inicial = t[0]->text();
  const QString final = t[1]->text();
  if (inicial.isEmpty() || final.isEmpty()) {
    espera.reset();
    common::exibemensagem(inicial.isEmpty() ? QStringLiteral("Entre o Número da Boleto Inicial ")
                                            : QStringLiteral("Entre o Número da Boleto Final "));
    t[inicial.isEmpty() ? 0 : 1]->setFocus();
    return;
  }
  try {
    if (!hacontasnafaixa(common::bnc(), inicial, final, daempresa())) {
      espera.reset();
      nenhumboleto();
      return;
    }
  } catch (const db::DbError& e) {
    erronalinha(30, e);
  }
  if (!trava()) return;
  const QString cnpj = daempresa();
  if (cnpj.isEmpty())
    common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("gerar_Boletos"), {QVariant(inicial), QVariant(final)});
  else
    common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("gerar_Boletos1"),
                             {QVariant(inicial), QVariant(final), QVariant(cnpj)});
  relboletos();
  espera.reset();
  prontos();
}

// "Separar Pendentes": every receivable not yet printed, of the company chosen.
void contfaixa::separarpendentes() {
  if (!podegravar()) return;
  std::optional<ui::WaitCursor> espera(std::in_place);
  const QString cnpj = daempresa();
  try {
    if (!hapendentes(common::bnc(), cnpj)) {
      espera.reset();
      nenhumboleto();
      return;
    }
  } catch (const db::DbError& e) {
    erronalinha(20, e);
  }
  if (!trava()) return;
  common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("EXCLUI_BANCOS"));
  common::executaprocedure(QStringLiteral("BNC1"), QStringLiteral("ENVIAR_BANCOS_P_MESTRE1"));
  common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("Excluir_Boletos"));
  try {
    separapendentes(common::bnc(), cnpj);
  } catch (const db::DbError& e) {
    erronalinha(40, e);
  }
  common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("BLOQUEAR_BOLETOS1"));
  relboletos();
  espera.reset();
  prontos();
}

// "Anterior" goes back; "Próximo" and "Salvar" go on. From no slip, the
// first or the last one. Leaving a slip keeps its corrections.
void contfaixa::BT_Click(int Index) {
  gravaboleto();
  ui::resumeNext([&] {
    if (Index == 1) {
      if (temboleto())
        boletos.movePrevious();
      else if (boletos.count() > 0)
        boletos.moveFirst();
    } else if (temboleto()) {
      boletos.moveNext();
    } else if (boletos.count() > 0) {
      boletos.moveLast();
    }
  });
  moveu();
}

void contfaixa::Command3D2_Click() {
  if (p->isVisible()) {
    p->hide();
    t[0]->setFocus();
    return;
  }
  p->show();
  p->raise();
  t[2]->setFocus();
}

void contfaixa::CommandXPFree1_Click() {
  p->hide();
  gravaboleto();
}

void contfaixa::M_LostFocus(int Index) {
  if (Index != 5) return;
  common::Shared& s = common::shared();
  s.resposta = qint16(ui::dialogs().msgBox(QStringLiteral("Confirma"), ui::vbYesNo | ui::vbExclamation, QString()));
  if (s.resposta == ui::vbYes) p->hide();
}

// The slip templates print every staged row as it stands.
void contfaixa::imprime(const QString& modelo) {
  gravaboleto();
  if (boletos.count() == 0) {
    common::exibemensagem(QStringLiteral("Não Existem Boletos Para Imprimir!"));
    return;
  }
  if (!trava()) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = modelo;
  r.titulorelatorio = QStringLiteral("Impressão de Boletos");
  core::imprimerelatorio();
}

// "&Duplicata": the trade bills of every staged row, each with its amount
// in words; the words are written for every row (a bill before the slip
// in hand would print without them, or with those of an earlier amount).
void contfaixa::Command3D1_Click() {
  gravaboleto();
  common::limparelatorio();
  if (!temboleto()) {
    common::exibemensagem(QStringLiteral("Não Existem Boletos Para Imprimir!"));
    return;
  }
  if (!trava()) return;
  ui::resumeNext([&] { boletos.moveFirst(); });
  while (temboleto()) {
    ui::resumeNext([&] { gravaextenso(boletos); });
    const bool andou = ui::resumeNext([&] { boletos.moveNext(); });
    moveu();
    if (!andou) break;
  }
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("duplic");
  r.titulorelatorio = QStringLiteral("Impressão de Duplicatas");
  ui::resumeNext([] { core::imprimerelatorio(); });
}

void contfaixa::Timer1_Timer() {
  common::Shared& s = common::shared();
  if (s.etapa != 1) return;
  s.etapa = 0;
  if (boletos.count() == 0) return;
  if (!temboleto()) {
    Label5->clear();
    return;
  }
  Label5->setText(textomultajuros(db::toMoney(boletos.value(QStringLiteral("VALOR DOC"))), taxa(boletos, "MULTA"),
                                  taxa(boletos, "MORA DIARIA")));
}

}  // namespace finance
