// The import panel of the note form: the options of a note made from
// quotes, and the import that turns a quote's lines, a topic quote's topics
// or an order's withdrawn parts into the note's items through the item
// routine, one row at a time.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/item_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_import_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/vendedor_record.h"
#include "workshop/part_record.h"

namespace fiscal {
namespace {

const QString PecaSemNcm = QStringLiteral(
    "Atenção Existem produtos Sem o NCM Cadastrado, Não será possivel salvar esta Nota!!\r"
    " O CAMPO NCM É OBRIGATORIO");
const QString SemCentroDeCusto =
    QStringLiteral("Este Produto Não tem Centro de Custo Cadastrado!! \rNão Será possivel a Baixa Automatica!");

// The removal boxes of the kinds, in the order C, D, F, A, G, B.
constexpr int CaixasDosTipos[] = {2, 3, 4, 8, 9, 10};

// Keeps a null apart from a 0, so that a caller can choose what a missing rate means: step 80 of
// the import takes it as 0, while preenchepeca passes it on as missing.
std::optional<double> numerodavariante(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toDouble(v);
}

PecaImportada daretirada(const workshop::Peca& p) {
  // The part's record keeps an empty text for a null one; a quantity of 0
  // and a null one both give 1.
  return {p.produto, p.nome, p.lote, p.quantidade};
}

}  // namespace

// Box 0 is the master switch: boxes 1 to 10 can be set only while it is checked. Box 11, which
// holds a service invoice to one product, is outside the loop and keeps its own state.
void pedidos::chnota_Click(int Index) {
  if (Index != 0) return;
  const bool usar = chnota[0]->isChecked();
  for (int i = 1; i <= 10; ++i) chnota[i]->setEnabled(usar);
}

void pedidos::CommandXPFree7_Click() { panvisio->hide(); }

// Steps 30 to 50 are the import and step 60 the path without one; the jumps keep a run to one of
// the two, and both meet at 70. An error reports its step and ends the run before the later ones.
void pedidos::CommandXPFree6_Click() {
  common::Shared& s = common::shared();
  ui::StepRunner r;
  r.step(10, [this] { panvisio->hide(); });
  r.step(20, [this, &r] {
    if (!chnota[0]->isChecked()) r.jump(60);
  });
  r.step(30, [this] {
    estado.usarorcamento = chnota[1]->isChecked();
    escreve(2, texto(0).left(5));
    t[2]->setEnabled(false);
    t_LostFocus(2);
  });
  r.step(40, [this] { Formagrade(ImportaOrcamento); });
  // The replaced parts of the picked orders, or of the one in t(0).
  r.step(50, [this, &r] {
    if (chnota[7]->isChecked()) {
      const QStringList ordens = estado.orcamentosselecionados.isEmpty() ? QStringList{texto(0)} : estado.orcamentosselecionados;
      if (workshop::ordenscompecas(common::bnc4(), ordens)) Formagrade(ImportaPecas);
    }
    r.jump(70);
  });
  // With etapa 2 the tick goes straight to the totals, since faseitem adds a line only at 1. The
  // direct call runs it now instead of after the interval.
  r.step(60, [this, &s] {
    s.etapa = 2;
    Timer1->start();
    Timer1_Timer();
  });
  r.step(70, [this] {
    if (texto(4).isEmpty()) return;
    const std::optional<sales::Vendedor> v = sales::levendedor(common::bnc(), texto(4));
    l[4]->setText(v ? v->nome : QStringLiteral("Vendedor Não Cadastrado"));
  });
  // The twin search of linhadetrabalho may leave Movimentos on the twins alone, so the note's
  // whole item list is opened again here.
  r.step(80, [this, &s] { itensdanota(*Movimentos, texto(11), s.tiponota); });
  r.step(90, [this] { t[1]->setFocus(); });
  r.run([&s](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 Na Linha: %2 - %3").arg(e.number()).arg(passo).arg(platform::errorText(e)),
                         ui::vbOKOnly, s.titulomsg);
    return ui::StepRunner::stop();
  });
}

// Reads everything before it writes: header, lines or parts, removal options, and only at step 50
// the rows. Steps 30 and 50 use cabecalho without a test, which holds because a missing header
// jumps from 20 to 1000.
void pedidos::Formagrade(int indice) {
  common::Shared& s = common::shared();
  const QString numero = texto(0);
  const QStringList orcamentos = estado.orcamentosselecionados.isEmpty() ? QStringList{numero} : estado.orcamentosselecionados;
  std::optional<sales::OrcamentoLido> cabecalho;
  std::vector<LinhaImportada> linhas;
  std::vector<PecaImportada> pecas;

  ui::StepRunner r;
  // A new import starts from an empty item entry and no twin answer left
  // by an earlier one.
  r.step(10, [this, &s] {
    s.etapa = 0;
    estado.encontrado = estado.situacaoform = false;
    estado.origemorcamento = 1;
    respostaduplicado = 0;
    for (int i : {10, 19, 20, 48}) escreve(i, QString());
    zera({6, 16, 66});
  });
  // The header of the first picked quote that has one.
  r.step(20, [&] {
    for (const QString& o : orcamentos)
      if ((cabecalho = sales::leorcamento(common::bnc7(), o))) break;
    // The jump only picks the next step, so the return is needed: the lines below would read a
    // header that is not there.
    if (!cabecalho) {
      common::exibemensagem(QStringLiteral("Orçamento não Localizado!!"), 48, s.titulomsg);
      r.jump(1000);
      return;
    }
    m[67]->setText(textosimples(cabecalho->desconto));
    m[17]->setText(textosimples(cabecalho->desconto));
    escreve(18, cabecalho->pedido);
  });
  r.step(30, [&] {
    if (indice == ImportaOrcamento) {
      zera({25});
      // Values other than 1 and 2 count as 0. Mode 1 takes the topics of the quote in t(0) alone;
      // the other modes read the lines of all the picked quotes.
      estado.modotopicos = cabecalho->topicos == 1 || cabecalho->topicos == 2 ? cabecalho->topicos : 0;
      if (estado.modotopicos == 1) {
        linhas = topicosimportados(common::bnc7(), numero);
      } else {
        std::array<bool, 6> marcadas{};
        // The array given to tiposfora follows the order C, D, F, A, G, B and not the box numbers:
        // position 3, for A, comes from chnota(8).
        for (size_t i = 0; i < marcadas.size(); ++i) marcadas[i] = chnota[CaixasDosTipos[i]]->isChecked();
        linhas = linhasimportadas(common::bnc7(), orcamentos, tiposfora(marcadas));
      }
      if (linhas.empty()) {
        common::exibemensagem(QStringLiteral("Orçamento Não Localizado!"), 48, s.titulomsg);
        r.jump(1000);
      }
    } else if (indice == ImportaPecas) {
      for (const workshop::Peca& p : workshop::pecasparanota(common::bnc4(), numero)) pecas.push_back(daretirada(p));
      if (pecas.empty()) {
        t[10]->setFocus();
        r.jump(1000);
      }
    }
  });
  // The removal options, read on every import.
  r.step(40, [&] {
    estado.gradeligada = true;
    // The box is tested first, so the earlier notes are searched only when the removal is asked
    // for. The question here is about the whole quote, not a single line.
    estado.encontrado = chnota[5]->isChecked() && nanotaanterior(common::bnc(), true, numero);
    estado.situacaoform = chnota[6]->isChecked() && nanotaanterior(common::bnc(), false, numero);
  });
  // The lines are written as one unit: what was added before a Cancel or a
  // failure is kept.
  r.step(50, [&] {
    // The unit is opened on bnc1, the connection gravalinha hands to gravdata; rows written
    // through another one would fall outside it.
    gravalinhasimportadas(common::bnc1(), [&] { importalinhas(indice, linhas, pecas, *cabecalho); });
  });
  r.step(1000, [] {});
  // The start's failures are passed over; from the header on one ends the import.
  r.run([](int passo, const platform::NumberedError&) {
    if (passo < 20) return ui::StepRunner::next();
    ui::dialogs().msgBox(QStringLiteral("ERRO NA LINHA: %1").arg(passo), ui::vbExclamation, QStringLiteral("Formagrade"));
    return ui::StepRunner::stop();
  });
}

// Feeds each row through the same path as a typed item: fill the boxes, set etapa to 1, run the
// tick by hand. The row is dealt with before the next turn overwrites the same boxes.
void pedidos::importalinhas(int indice, const std::vector<LinhaImportada>& linhas, const std::vector<PecaImportada>& pecas,
                            const sales::OrcamentoLido& cabecalho) {
  common::Shared& s = common::shared();
  const QString numero = texto(0);
  const RegraImportacao regra{indice, estado.modotopicos, estado.encontrado, estado.situacaoform, s.tiponota};
  const size_t linhasdafonte = indice == ImportaPecas ? pecas.size() : indice == ImportaOrcamento ? linhas.size() : 0;
  for (size_t i = 0; i < linhasdafonte; ++i) {
    if (indice == ImportaPecas) {
      preenchepeca(pecas[i]);
    } else {
      const LinhaImportada& linha = linhas[i];
      const auto anterior = [&](bool servicos) {
        return nanotaanterior(common::bnc(), servicos, numero, LinhaAnterior{linha.servico, linha.descricao});
      };
      const int cargas = cargasdalinha(
          regra, linha.servico, [&] { return anterior(true); }, [&] { return anterior(false); });
      for (int k = 0; k < cargas; ++k) preencheitemimportado(linha);
    }
    // The discount must be in m(67) before the tick, because impostosdoitem takes it into the ICMS
    // base.
    cabecalhoimportado(cabecalho.desconto, cabecalho.condicoes);
    // A Cancel at the last add's twin question ends the import.
    if (respostaduplicado == ui::vbCancel) {
      // The answer was given while the previous row was being added, so this row is only in the
      // boxes. An etapa other than 1 keeps a later tick from adding it.
      respostaduplicado = 0;
      s.etapa = 3;
      Timer1->stop();
      return;
    }
    s.etapa = 1;
    Timer1->start();
    Timer1_Timer();
  }
}

// Up to four instalment days come out of the condition text; a day it does not give leaves its box
// as it was.
void pedidos::cabecalhoimportado(double desconto, const QString& condicoes) {
  m[67]->setText(textosimples(desconto));
  estado.descontoorcamento = desconto;
  const std::array<std::optional<double>, 4> dias = prazosdascondicoes(condicoes);
  for (size_t i = 0; i < dias.size(); ++i)
    if (dias[i]) escreve(diasparcela[i], textosimples(*dias[i]));
}

// Fills the boxes in steps that build on each other: the order's lot, the line's own values, the
// rate of its situation, the register's data. A failed step is reported and the next one still
// runs.
void pedidos::preencheitemimportado(const LinhaImportada& linha) {
  common::Shared& s = common::shared();
  bool baixar = false;
  bool produto = false;
  ui::StepRunner r;
  r.step(10, [this, &s] {
    s.pedidobaixado = false;
    // UN stands unless step 80 finds a product with a unit of its own.
    escreve(42, QStringLiteral("UN"));
  });
  // One product to a service invoice: the note's first item against its description.
  r.step(20, [this, &s] {
    // A differing description only resets the cursor here; the line is turned away later, when
    // linhadetrabalho makes the same comparison.
    if (s.tiponota != 4 || !chnota[11]->isChecked()) return;
    itensdanota(*Movimentos, texto(11), s.tiponota);
    db::RecordSet& rs = Movimentos->recordset();
    if (rs.count() > 0 && rs[QStringLiteral("DESCRIÇÃO")].text() != texto(49)) unsetCursor();
  });
  // The part of the order withdrawn for the line gives its lot.
  r.step(30, [this, &s, &linha] {
    if (estado.modotopicos == 1) return;
    s.pedidobaixado = false;
    escreve(20, QString());
    if (!linha.servico) return;
    if (const std::optional<workshop::Peca> p = workshop::pecadoproduto(common::bnc4(), texto(0), *linha.servico)) {
      // A null baixado counts as not withdrawn; then step 90 may replace the lot written here.
      // With true the order's lot stays.
      s.pedidobaixado = p->baixado.value_or(false);
      escreve(20, p->lote);
    }
  });
  // Box 20 is left out of the clearing, as step 30 has just put the lot there.
  r.step(40, [this] {
    for (int i : {19, 10, 48}) escreve(i, QString());
    zera({6, 16, 66});
  });
  r.step(50, [this, &linha] {
    escreve(19, linha.descricao ? common::formatacampoalfa(*linha.descricao, 0) : QString());
    escreve(10, linha.servico.value_or(QString()));
    m[6]->setText(linha.quantidade ? textosimples(*linha.quantidade) : QStringLiteral("0"));
    if (estado.usarorcamento && linha.requisicao) m[62]->setText(common::formatacampoalfa(*linha.requisicao, 0));
  });
  r.step(60, [this, &linha] {
    const PrecosImportados p = precosdalinha(linha.original, linha.unitario, linha.desconto);
    m[66]->setText(p.original.formatKept());
    m[16]->setText(p.unitario.formatKept());
    if (p.desconto) m[31]->setText(textosimples(*p.desconto));
  });
  r.step(70, [this] {
    // Cleared up front because step 80 writes these two only when the NCM is found; without it the
    // previous row's tax would stay on this one.
    zera({64, 65});
    const std::optional<QVariant> aliquota = aliquotasituacao(*situacao, Combo4->currentText());
    if (!aliquota) return;
    const std::optional<double> m7 =
        aliquotadalinha(true, numerodavariante(*aliquota), estado.flagsnatureza[0], estado.aliquotas.aliquotaicms);
    if (m7) m[7]->setText(textosimples(*m7));
  });
  // The register row of the code's kind gives the unit, CEST and NCM.
  r.step(80, [this, &s, &linha, &baixar, &produto] {
    const QString codigo = texto(10);
    const QChar c = codigo.isEmpty() ? QChar() : codigo.front();
    // The first character decides the register: 1 is a service, 6 an extra service, L has none,
    // and anything else is a product, an empty code included.
    produto = c != u'L' && c != u'1' && c != u'6';
    const auto ncm = [&](const QString& ncm) {
      escreve(48, ncm);
      const std::optional<NcmNota> n = ncmdanota(common::bnc(), ncm);
      if (!n) return;
      const double aliquota = numerodavariante(n->alicotanac).value_or(0);
      m[64]->setText(textosimples(aliquota));
      m[65]->setText(
          impostoaproximado(linha.quantidade.value_or(0), linha.unitario.value_or(db::Money()), aliquota).formatKept());
    };
    if (produto) {
      const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), codigo);
      if (!p) return;
      baixar = p->baixar;
      if (baixar && p->cc.isEmpty()) common::exibemensagem(SemCentroDeCusto, 48, s.titulomsg);
      if (!p->unidade.isEmpty()) escreve(42, p->unidade);
      escreve(30, p->cest);
      if (!p->ncm.trimmed().isEmpty()) ncm(p->ncm);
    } else if (c == u'1') {
      const std::optional<registers::Servico> v = registers::leservico(common::bnc(), codigo);
      if (v && !v->ncm.trimmed().isEmpty()) ncm(v->ncm);
    } else if (c == u'6') {
      const std::optional<registers::ServicoExtra> v = registers::leservicoextra(common::bnc(), codigo);
      if (v && !v->ncm.trimmed().isEmpty()) ncm(v->ncm);
    }
  });
  // A product's lot: the oldest with stock, unless the order's part gave it.
  r.step(90, [this, &s, &baixar, &produto] {
    // Three outcomes for a product: an order's withdrawn lot is kept, the lot is emptied when
    // neither setting 50 nor the product asks for the write-off, and otherwise the first lot is
    // looked up.
    if (!produto || s.pedidobaixado) return;
    if (!db::toFlag(common::configuracoes().configuracao[50]) && !baixar) {
      escreve(20, QString());
      return;
    }
    escreve(20, primeirolote(*lotes, texto(10)));
  });
  r.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro na linha: %1 Erro Numero:%2 %3").arg(passo).arg(e.number()).arg(e.description()),
                         ui::vbOKOnly | ui::vbExclamation, QStringLiteral("errca"));
    return ui::StepRunner::next();
  });
}

// Lets itemdapeca work out the whole item before any box is touched. A part with no code or an
// unknown one goes on with produto empty, and values itemdapeca leaves out are not written, so
// their boxes keep their text.
void pedidos::preenchepeca(const PecaImportada& peca) {
  const common::Shared& s = common::shared();
  const std::optional<registers::Produto> produto =
      peca.codigo ? registers::leproduto(common::bnc(), *peca.codigo) : std::nullopt;
  // Two levels for two kinds of missing: the outer one is empty when no NCM row was found, the
  // inner one when the row exists but its rate is null.
  std::optional<std::optional<double>> ncm;
  if (produto && !produto->ncm.isEmpty())
    if (const std::optional<NcmNota> n = ncmdanota(common::bnc(), produto->ncm)) ncm = numerodavariante(n->alicotanac);
  const ImpostosPeca impostos{estado.aliquotas.aliquotaicmsst, estado.aliquotas.fatoricmsst, estado.aliquotas.creditoicms,
                              common::empresa().empresaepp};
  const ItemPeca i = itemdapeca(peca, produto, ncm, impostos);
  escreve(10, i.codigo);
  m[6]->setText(textosimples(i.quantidade));
  escreve(19, i.descricao);
  m[16]->setText(i.unitario.formatKept());
  m[66]->setText(i.original.formatKept());
  if (i.situacao) escolhesituacao(*i.situacao);
  if (i.semncm) common::exibemensagem(PecaSemNcm, 48, s.titulomsg);
  if (i.ncm) escreve(48, *i.ncm);
  if (i.impostoncm) m[64]->setText(textosimples(*i.impostoncm));
  if (i.valorncm) m[65]->setText(i.valorncm->formatKept());
  if (i.gtin) escreve(62, *i.gtin);
  if (i.aliquotast) m[34]->setText(textosimples(*i.aliquotast));
  if (i.basest) m[35]->setText(formatanota(*i.basest, QStringLiteral("###,##0.00")));
  if (i.valorst) m[36]->setText(i.valorst->formatKept());
  if (i.aliquotaipi) m[38]->setText(textosimples(*i.aliquotaipi));
  if (i.baseipi) m[37]->setText(formatanota(*i.baseipi, QStringLiteral("###,##0.00")));
  if (i.valoripi) m[39]->setText(formatanota(*i.valoripi, QStringLiteral("###,##0.00")));
  escreve(20, i.lote);
}

// Works on the current row of Movimentos and only adds to totalnovos, so a caller going through
// the rows must start the sum from zero. The group is found by the first two characters: code 0512
// asks for 05.
void pedidos::novoss() {
  const db::RecordSet& rs = Movimentos->recordset();
  const QString codigo = rs[QStringLiteral("CODIGO DO PRODUTO")].text();
  if (codigo.startsWith(u'1') || codigo.startsWith(u'6')) return;
  const std::optional<QString> grupo = sales::descricaodogrupo(common::bnc1(), codigo.left(2));
  const db::Value total = rs[QStringLiteral("total")];
  if (!grupo || total.isNull()) return;
  if (grupo->contains(QLatin1String("NOVOS"))) estado.totalnovos += total.toMoney();
}

}  // namespace fiscal
