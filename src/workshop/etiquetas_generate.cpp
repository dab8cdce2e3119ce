// The four actions of the label batch form: leave, print, generate, clear.

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/ui/wait_cursor.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/etiquetas.h"
#include "workshop/label_batch_record.h"

namespace workshop {

namespace {

const QString kSemDados = QStringLiteral("Não Tem Dados Nos Campos para Gerar as Etiquetas!");
const QString kSemQuantidade = QStringLiteral("Esta Faltando a Quantidade de Etiquetas a Serem Geradas!");
const QString kSemNumero = QStringLiteral("Não Tem Número Inicial ou Final!");
const QString kNaoAutorizadoExcluir = QStringLiteral("Você Não Esta Autorizado a Excluir");
const QString kSemLotes = QStringLiteral("Não Existem Lotes Para este Periodo");

// The limit of a quantity and of a numbered batch, as the messages write it.
QString limite() { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaximoEtiquetas); }
QString acimadolimite() {
  return QStringLiteral("A Quantidade de Etiquetas passa do limite de %1! Digite uma quantidade de até %1 e gere o restante "
                        "em outro lote.")
      .arg(limite());
}
QString numeroacimadolimite() {
  return QStringLiteral("Os Números das Etiquetas vão até %1! Digite um Número Inicial e um Final de até %1.").arg(limite());
}

void audita(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

// The template of each kind.
QString modelo(int kind) { return kind == 0 ? QStringLiteral("etiqcli") : QStringLiteral("etiqcli") + QString::number(kind); }

// The copies a typed quantity asks for: nothing when it is no number
// greater than zero, or more than a label may be copied.
struct Copias {
  bool positiva = false;  // a number greater than zero
  std::optional<int> n;   // whole, within the limit
  bool excede() const { return positiva && !n; }  // more than the limit
};
// Three outcomes. Text that is no number, or a number of zero or less, leaves both members unset.
// A positive number that inteiroetiqueta accepts sets both. A positive number it refuses leaves
// positiva true with n empty, which is the state excede() reports, so callers must test n before
// reading it.
Copias copias(const QString& texto, Arredondamento modo) {
  const std::optional<double> v = lenumeroetiqueta(texto);
  Copias c;
  if (!v || *v <= 0) return c;
  c.positiva = true;
  c.n = inteiroetiqueta(*v, modo);
  return c;
}

}  // namespace

void etiquetas::cmd_Click(int Index) {
  switch (Index) {
    case 0:
      security::ponteiropadrao();
      closeForm();
      break;
    case 1:
      imprimir();
      break;
    case 2:
      gerar();
      break;
    case 3:
      limpar();
      break;
    default:
      break;
  }
}

// The shown count comes from a fresh read: dados is refreshed, moved to its last row and counted
// into m(4). When the refresh fails the error is reported and m(4) keeps its old text.
void etiquetas::mostracontagem() {
  try {
    dados->refresh();
  } catch (const db::DbError& e) {
    registers::avisaerro(6, e);
    return;
  }
  db::RecordSet& rs = dados->recordset();
  // An empty set has no last row to go to; the move is skipped and the count then shows 0.
  if (rs.count() > 0) rs.moveLast();
  m[4]->setText(QString::number(rs.count()));
}

// Clearing needs the delete right and at least one listed row. The right is tested first, so a
// user without it gets the message even when the table is empty; an empty table ends the call
// silently.
void etiquetas::limpar() {
  ui::WaitCursor espera;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(kNaoAutorizadoExcluir);
    return;
  }
  if (dados->recordset().count() == 0) return;
  // A procedure that did not run ends the call here, before the count is zeroed or the audit row
  // written, so neither claims a clearing that did not happen.
  if (!common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_ETIQUETAS"))) return;
  try {
    dados->refresh();
  } catch (const db::DbError& e) {
    // The rows are already gone at this point, so a failed re-read is reported but the zero and
    // the audit entry still follow.
    registers::avisaerro(3, e);
  }
  m[4]->setText(QStringLiteral("0"));
  audita(QStringLiteral("Limpou Banco Etiquetas"), windowTitle());
}

void etiquetas::imprimir() {
  ui::WaitCursor espera;
  if (dados->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("Não Existem Etiquetas para Imprimir!"));
    return;
  }
  // Texts another form left in the request would filter these labels.
  common::limparelatorio();
  // The print call takes no arguments: template, title and filter travel in this shared request,
  // so they must be set after the reset above and before imprimerelatorio.
  common::ReportRequest& r = common::relatorio();
  // The template follows the option selected at print time; nothing here looks at which kind made
  // the rows. Option 0 gives etiqcli, option 3 gives etiqcli3.
  r.nomerelatorio = modelo(tipo());
  r.titulorelatorio = QStringLiteral("Relatório de Etiquetas");
  r.formulaselecao = QString();
  core::imprimerelatorio();
}

// The existing-rows question: false when the run must stop. A clearing
// re-reads the table when asked and shows no rows when asked.
bool etiquetas::limpaexistentes(bool releitura, bool mostrazero) {
  if (dados->recordset().count() == 0) return true;
  // Answering no also returns true: the old rows stay and the run goes on to write its own.
  if (!common::confirma(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?"))) return true;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(kNaoAutorizadoExcluir);
    return false;
  }
  if (!common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_ETIQUETAS"))) return false;
  if (releitura) {
    try {
      dados->refresh();
    } catch (const db::DbError& e) {
      registers::avisaerro(3, e);
    }
  }
  if (mostrazero) m[4]->setText(QStringLiteral("0"));
  audita(QStringLiteral("Limpou Banco Etiquetas"), windowTitle());
  return true;
}

void etiquetas::gravarlinhas(const std::vector<QStringList>& linhas) {
  try {
    anexaetiquetas(common::bnc1(), linhas);
  } catch (const db::DbError& e) {
    // Nothing of this batch was written.
    registers::avisaerro(5, e);
  }
}

// Re-read, last row, the count, and the audit row when the kind has one.
void etiquetas::fecha(const QString& auditoria) {
  mostracontagem();
  if (!auditoria.isEmpty()) audita(auditoria, windowTitle());
}

// The save right is checked once here for the seven kinds, so the routines below do not test it
// again; the delete right is tested only if the user agrees to clear old rows.
void etiquetas::gerar() {
  ui::WaitCursor espera;
  const int kind = tipo();
  if (!security::direitos().podegravar) {
    common::exibemensagem(kind == 2 ? QStringLiteral("Você Não Esta Autorizado a Criar Etiquetas!")
                                    : QStringLiteral("Você Não Esta Autorizado a Criar Etiquetas"));
    return;
  }
  if (kind == 3)
    gerarnumeradas();
  else if (kind == 5)
    gerarestoque();
  else
    gerarlinhas(kind);
}

// Kinds 0, 1, 2, 4 and 6: the same label as many times as the quantity.
void etiquetas::gerarlinhas(int kind) {
  // The field and quantity checks of these five kinds all come before limpaexistentes, so a
  // refused input never costs the user the rows already in the table.
  QStringList etiqueta;
  Copias n;
  if (kind == 0 || kind == 1 || kind == 2) {
    // The order of campos is the order of the values in the label row. For kind 2 that is T(8),
    // T(5), T(6), T(7), so the list must not be sorted by index.
    const std::vector<int> campos = kind == 2 ? std::vector<int>{8, 5, 6, 7} : std::vector<int>{1, 2, 3, 4, 14, 15};
    bool vazio = true;
    // The test covers the first four entries: the whole list for kind 2, but not T(14) and T(15)
    // for kinds 0 and 1.
    for (size_t i = 0; i < 4; ++i) vazio = vazio && T[campos[i]]->text().isEmpty();
    if (vazio) {
      common::exibemensagem(kSemDados);
      return;
    }
    n = copias(m[0]->text(), Arredondamento::Par);
    if (!n.n) {
      common::exibemensagem(n.excede() ? acimadolimite() : kSemQuantidade);
      return;
    }
    for (int c : campos) etiqueta << T[c]->text();
  } else if (kind == 4) {
    n = copias(m[0]->text(), Arredondamento::Piso);
    if (!n.n) {
      common::exibemensagem(n.excede() ? acimadolimite() : QStringLiteral("Falta a Quantidade!"));
      m[0]->setFocus();
      return;
    }
    if (T[0]->text().isEmpty()) {
      common::exibemensagem(QStringLiteral("Não Tem o Número Da O.S!"));
      return;
    }
    etiqueta << T[0]->text() << T[9]->text();
  } else {
    if (T[17]->text().isEmpty()) {
      common::exibemensagem(QStringLiteral("Falta a Digitar frase!"));
      T[17]->setFocus();
      return;
    }
    n = copias(m[0]->text(), Arredondamento::Piso);
    if (n.excede()) {
      common::exibemensagem(acimadolimite());
      return;
    }
    etiqueta << T[17]->text();
  }
  // Kinds 0 and 1 re-read the table only when they close; kind 6 leaves
  // the count shown as it was.
  if (!limpaexistentes(kind != 0 && kind != 1, kind != 6)) return;
  // Kind 6 refuses only an excessive quantity, so it can get here with none; the test keeps the
  // empty optional from being read, and no row is written.
  if (n.n) gravarlinhas(repete(etiqueta, *n.n));
  fecha(kind == 0 || kind == 1 ? QStringLiteral("adic Etiq Avuls/Validade")
        : kind == 4            ? QStringLiteral("Adic Etiq. O.S")
                               : QString());
}

void etiquetas::gerarnumeradas() {
  const QString igualsemquantidade = QStringLiteral("Quando o Número Final for Igual ao Inicial") + QChar(13) +
                                     QStringLiteral("Se faz Necessária a Quantidade de Etiquetas a Serem Geradas!");
  const std::optional<double> de = lenumeroetiqueta(m[1]->text());
  const std::optional<double> ate = lenumeroetiqueta(m[2]->text());
  // The last number must be above zero; the first only has to be a number at this point, and its
  // range is left to inteiroetiqueta.
  if (!de || !ate || *ate <= 0) {
    common::exibemensagem(kSemNumero);
    return;
  }
  const std::optional<int> inicial = inteiroetiqueta(*de, Arredondamento::Piso);
  const std::optional<int> final = inteiroetiqueta(*ate, Arredondamento::Piso);
  if (!inicial || !final) {
    common::exibemensagem(*de > MaximoEtiquetas || *ate > MaximoEtiquetas ? numeroacimadolimite() : kSemNumero);
    return;
  }
  const Copias n = copias(m[0]->text(), Arredondamento::Par);
  // The quantity counts only when both numbers are equal, so an excessive one is ignored for a
  // range such as 1 to 50.
  if (*inicial == *final && n.excede()) {
    common::exibemensagem(acimadolimite());
    return;
  }
  if (!limpaexistentes(true, true)) return;
  // Numbers typed in reverse are turned round on screen and in the batch: with 10 and 3 the fields
  // become 3 and 10, and numeradas gets (3, 10, true). inicial and final keep the values parsed
  // earlier, so rewriting the fields does not change them; menor saves the text of m(2) before it
  // is overwritten.
  if (*inicial > *final) {
    const QString menor = m[2]->text();
    m[2]->setText(m[1]->text());
    m[1]->setText(menor);
    m[0]->setText(QStringLiteral("0"));
    gravarlinhas(numeradas(*final, *inicial, true));
  } else if (*inicial < *final) {
    gravarlinhas(numeradas(*inicial, *final, false));
  } else {
    if (!n.n) {
      common::exibemensagem(igualsemquantidade);
      return;
    }
    // Equal numbers give one label repeated: 7 and 7 with a quantity of 4 makes four rows for
    // number 7.
    gravarlinhas(repete({cincodigitos(*inicial)}, *n.n));
  }
  fecha(QStringLiteral("Adic Etiq. Numeradas"));
}

// The quantity picks the route. A positive one selects products and is handed to
// etiquetasprodutos; with none the user chooses between single labels and as many as each lot
// holds, or gives up by refusing both.
void etiquetas::gerarestoque() {
  const Copias n = copias(m[0]->text(), Arredondamento::Par);
  if (n.excede()) {
    common::exibemensagem(acimadolimite());
    return;
  }
  if (T[11]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Não Tem o Código Inicial!"));
    return;
  }
  if (T[10]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Não Tem o Código Final!"));
    return;
  }
  if (!limpaexistentes(true, true)) return;
  try {
    if (!registers::leproduto(common::bnc(), T[11]->text())) {
      common::exibemensagem(QStringLiteral("Produto Inicial Não Cadastrado"));
      return;
    }
  } catch (const db::DbError& e) {
    registers::avisaerro(3, e);
    return;
  }
  bool porquantidade = false;
  if (!n.positiva) {
    if (common::confirma(QStringLiteral("Deseja Apenas Uma Etiqueta de Cada Item do Período?"))) {
      // This changes only the field on screen. n was read before the question, so n.positiva stays
      // false and the run still goes through the lots, with porquantidade false.
      m[0]->setText(QStringLiteral("1"));
    } else if (common::confirma(QStringLiteral("Deseja Etiquetas de Acordo com a Quantidade de Itens em cada Lote?") + QChar(13) +
                                QStringLiteral("Ex.: Quant = 25 Gera 25 Etiquetas"))) {
      porquantidade = true;
    } else {
      return;
    }
  }
  const auto [sql, valores] =
      n.positiva ? selecaoprodutos(T[11]->text(), T[10]->text()) : selecaolotes(T[11]->text(), T[10]->text());
  materiais->setRecordSource(sql, valores);
  try {
    materiais->refresh();
  } catch (const db::DbError& e) {
    registers::avisaerro(4, e);
    return;
  }
  db::RecordSet& rs = materiais->recordset();
  if (rs.count() == 0) {
    common::exibemensagem(kSemLotes);
    return;
  }
  if (n.positiva) {
    // n.n holds a value here: n.positiva is true and the excess case has already returned.
    gravarlinhas(etiquetasprodutos(rs, *n.n, T[12]->text(), T[13]->text()));
    // The rows just made are listed and counted, so they can be printed.
    mostracontagem();
    return;
  }
  const EtiquetasLotes lotes = etiquetaslotes(rs, porquantidade);
  if (lotes.excede) {
    common::exibemensagem(QStringLiteral("O Lote ") + *lotes.excede + QStringLiteral(" tem mais de ") +
                          QString::number(MaximoEtiquetas) + QStringLiteral(" itens: gere suas etiquetas com uma quantidade."));
    return;
  }
  gravarlinhas(lotes.etiquetas);
  fecha(QStringLiteral("Adic Etiq. Estoque "));
}

}  // namespace workshop
