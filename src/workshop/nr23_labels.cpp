// The label form's work: the order's label rows generated, the cursor over
// the label table with its corrected parts, the warranty text and the
// prints.

#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/step_error.h"
#include "security/rights.h"
#include "workshop/label_record.h"
#include "workshop/nr23.h"

namespace workshop {

namespace {

// The boxes of the row and the label table's columns they show.
const std::pair<int, const char*> kMostradas[] = {
    {1, "NUMERO NO CLIENTE"},  {2, "MES/ANO FABRICACAO"}, {3, "MES/ANO ULTIMO TESTE"}, {4, "NUMERO FABRICANTE"},
    {5, "TIPO"},               {6, "CAPACIDADE NORMAL"},  {7, "PESO CILINDRO CHEIO"},  {45, "NUMERO DO SELO"},
    {46, "PROXIMA INSP/REC"}, {47, "PROXIMO TESTE"}};

QString numero(const QVariant& v) {
  if (v.isNull()) return QString();
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? QString::number(d) : v.toString();
}

}  // namespace

void nr23::abreetiquetas() {
  dados->setRecordSource(QStringLiteral("SELECT [__chave] AS chave, * FROM mestre2.PECAS ORDER BY [__chave]"));
  try {
    dados->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(12, e);
  }
}

bool nr23::temetiqueta() const {
  const db::RecordSet& rs = dados->recordset();
  return rs.isOpen() && rs.count() > 0 && !rs.eof() && !rs.bof();
}

void nr23::mostra() {
  alterado_ = false;
  mostrando_ = temetiqueta();
  const db::RecordSet& rs = dados->recordset();
  for (const auto& [i, coluna] : kMostradas) {
    const QString c = QString::fromUtf8(coluna);
    T[i]->setText(!mostrando_ ? QString() : i == 6 ? numero(rs.value(c)) : rs[c].text());
  }
  for (int k = 1; k <= 12; ++k) {
    const QString n = QString::number(k);
    T[3 * k + 5]->setText(mostrando_ ? rs[QStringLiteral("CODIGO PECA") + n].text() : QString());
    T[3 * k + 6]->setText(mostrando_ ? rs[QStringLiteral("NOME DA PEÇA") + n].text() : QString());
    T[3 * k + 7]->setText(mostrando_ ? numero(rs.value(QStringLiteral("QUANTIDADE") + n)) : QString());
  }
}

void nr23::deixalinha() {
  if (!mostrando_ || !alterado_ || !temetiqueta()) return;
  alterado_ = false;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
    return;
  }
  PecaEtiqueta pecas[PecasPorEtiqueta];
  for (int k = 1; k <= 12; ++k) pecas[k - 1] = {T[3 * k + 5]->text(), T[3 * k + 6]->text(), T[3 * k + 7]->text()};
  db::RecordSet& rs = dados->recordset();
  const int onde = rs.position();
  try {
    gravapecasetiqueta(common::bnc3(), rs[QStringLiteral("chave")].toInt(), pecas);
    rs.requery();
    rs.setBookmark(onde);
  } catch (const std::exception& e) {
    registers::avisaerro(13, e);
  }
}

void nr23::primeira() {
  deixalinha();
  if (dados->recordset().isOpen()) dados->recordset().moveFirst();
  mostra();
}

void nr23::anterior() {
  deixalinha();
  db::RecordSet& rs = dados->recordset();
  if (rs.isOpen() && rs.count() > 0 && rs.position() > 0) rs.movePrevious();
  mostra();
}

void nr23::proxima() {
  deixalinha();
  db::RecordSet& rs = dados->recordset();
  if (rs.isOpen() && rs.count() > 0 && rs.position() < rs.count() - 1) rs.moveNext();
  mostra();
}

void nr23::ultima() {
  deixalinha();
  if (dados->recordset().isOpen()) dados->recordset().moveLast();
  mostra();
}

void nr23::CommandXPFree1_Click() {
  const QString ordem = T[0]->text();
  if (ordem.isEmpty()) return;
  const QString& titulo = common::shared().titulomsg;
  const security::Direitos& d = security::direitos();
  if (!d.podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  deixalinha();
  try {
    if (!ordemtemunidades(common::bnc4(), ordem)) {
      common::exibemensagem(QStringLiteral("Ordem de Serviço não encontrada!"));
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
    return;
  }
  PedidoEtiquetas pedido{ordem, Option1[0]->isChecked(), false, hostportal(common::instalacao().enderecoportal)};
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir as etiquetas geradas anteriormente???"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) == ui::vbYes) {
    if (!d.podeexcluir) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
      return;
    }
    pedido.excluianteriores = true;
  }
  const ResultadoEtiquetas r = geraetiquetas(common::bnc(), common::bnc3(), common::bnc4(), pedido);
  if (r.situacao == ResultadoEtiquetas::Falhou) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu um Erro: ") + r.erro + QStringLiteral(" na linha: ") + QString::number(r.etapa),
                         ui::vbExclamation, titulo);
    abreetiquetas();
    mostra();
    return;
  }
  if (r.situacao == ResultadoEtiquetas::SemCliente) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado..."));
    abreetiquetas();
    mostra();
    return;
  }
  if (r.gravadas > 0) gqr->setEnabled(r.comportal);
  abreetiquetas();
  common::exibemensagem(mensagemetiquetas(dados->recordset().count()));
  if (dados->recordset().count() > 0) dados->recordset().moveFirst();
  mostra();
}

void nr23::cadtex_Click() {
  QString linhas[10];
  try {
    db::LoadedRow lido;
    garantia_.reset();
    if (legarantia(common::bnc6(), linhas, &lido)) {
      for (int i = 0; i < 10; ++i) Text1[i]->setText(linhas[i]);
      garantia_ = lido;
    } else if (security::direitos().podegravar) {
      criagarantia(common::bnc6());
    }
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
    return;
  }
  pan->adjustSize();
  pan->move((width() - pan->width()) / 2, (height() - pan->height()) / 2);
  pan->show();
  pan->raise();
  Text1[0]->setFocus();
}

void nr23::CommandXPFree2_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  QString linhas[10];
  for (int i = 0; i < 10; ++i) linhas[i] = Text1[i]->text();
  try {
    // The lines loaded here take only what their user changed.
    if (!common::gravaperguntando(
            garantia_,
            [&](const std::optional<db::LoadedRow>& lido) {
              std::optional<db::RowClaim> conflito;
              db::LoadedRow agora;
              if (gravagarantia(common::bnc6(), linhas, lido, &conflito, &agora) && lido) garantia_ = agora;
              return conflito;
            },
            [&] {
              QString guardadas[10];
              db::LoadedRow relido;
              if (!legarantia(common::bnc6(), guardadas, &relido)) return;
              for (int i = 0; i < 10; ++i) Text1[i]->setText(guardadas[i]);
              garantia_ = relido;
            }))
      return;
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
    return;
  }
  pan->hide();
}

void nr23::imprime(const QString& modelo, const QString& titulo, bool atual) {
  deixalinha();
  const bool semlinhas = !dados->recordset().isOpen() || dados->recordset().count() == 0;
  if (semlinhas || (atual && !temetiqueta())) {
    common::exibemensagem(QStringLiteral("Não há itens a imprimir!"));
    return;
  }
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  if (atual)
    r.formulaselecao = QStringLiteral("{PECAS.NUMERO FABRICANTE} = ") +
                       report::textLiteral(dados->recordset()[QStringLiteral("NUMERO FABRICANTE")].text());
  r.nomerelatorio = modelo;
  r.titulorelatorio = titulo;
  core::imprimerelatorio();
}

}  // namespace workshop
