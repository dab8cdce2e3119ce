/*
 * Describes each printed paper as a Papel value and then runs it. The functions that build a Papel
 * have no side effects: from the entry name, order number, client code or dates they choose the
 * steps, template, title and formulas. imprimepapel does the work: it resets the shared report
 * request, takes the staging lock, runs the steps in their listed order, copies the texts into the
 * request and opens the print. The order of steps matters, so the LIMPA and EXCLUI steps stand
 * ahead of those that export or append.
 */
#include "workshop/order_papers_record.h"

#include <optional>

#include "common/report_request.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"

namespace workshop {
namespace {

const QString BNC = QStringLiteral("bnc");
const QString BNC3 = QStringLiteral("BNC3");
const QString BNC4 = QStringLiteral("BNC4");
const QString BNC5 = QStringLiteral("bnc5");
const QString BNC6 = QStringLiteral("bnc6");

EtapaPapel etapa(const QString& chave, const char* nome, common::ProcedureValues valores = {}) {
  return {chave, QString::fromUtf8(nome), std::move(valores)};
}

QString porcliente(const QString& cliente) {
  return QStringLiteral("{ORDEM RETIRADA.CODIGO CLIENTE} = ") + report::textLiteral(cliente);
}

// An order can have a second row in ORDEM with producao p1 true; the flag test keeps that row off
// the paper. The number is joined into the formula text, so it goes through textLiteral.
QString porordem(const QString& ordem) {
  return QStringLiteral("{ORDEM.NUMERO RETIRADA} = ") + report::textLiteral(ordem) +
         QStringLiteral(" and not {ORDEM.producao p1}");
}

QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Case does not matter here, to agree with papeldaordem, which lowers the entry name before
// comparing it.
bool precisaordem(const QString& entrada) {
  return entrada.compare(QStringLiteral("osp"), Qt::CaseInsensitive) == 0 ||
         entrada.compare(QStringLiteral("receb"), Qt::CaseInsensitive) == 0;
}

Papel papeldaordem(const QString& entrada, const QString& ordem, const QString& cliente) {
  const QString e = entrada.toLower();
  // The order number opens with the client's five-digit code: 0000126001 gives 00001. The papers
  // osbr and osp stage the client by this prefix but select by the cliente argument, so the two
  // have to agree for the staged client to match the formula.
  const QString clientedaordem = ordem.left(5);
  const QString branco = QStringLiteral("Ordem de Retirada em Branco");
  const QString hidro = QStringLiteral("Teste Hidrostático Formulário em Branco");
  Papel p;
  if (e == u"certific") {
    p.etapas = {etapa(BNC6, "exportacertificado", {ordem})};
    p.modelo = QStringLiteral("certifc");
    p.titulo = QStringLiteral("Certificado de Equipamentos Aprovados!");
  } else if (e == u"thbr") {
    // The key decides which database's procedure runs. LIMPA_CADASTRO_DE_CLIENTES is registered
    // for both mestre3 and mestre2; this paper calls it through BNC4, while osbr calls it through
    // BNC3.
    p.etapas = {etapa(BNC3, "LIMPA_ORDEM"), etapa(BNC4, "LIMPA_CADASTRO_DE_CLIENTES"),
                etapa(BNC, "EXPORTA_CLIENTE_MESTRE3", {cliente}), etapa(BNC, "EXPORTA_CLIENTE_MESTRE2", {cliente}),
                etapa(BNC4, "EXPORTA_ORDEM_PARA_MESTRE2", {ordem})};
    p.modelo = QStringLiteral("hidrobr");
    p.titulo = hidro;
  } else if (e == u"testehd") {
    p.modelo = QStringLiteral("hidrobr1");
    p.titulo = hidro;
  } else if (e == u"br") {
    // Neither the order number nor the client code is used for this paper: its one step takes no
    // values and there is no selection formula.
    p.etapas = {etapa(BNC3, "EXCLUI_ORDEM")};
    p.modelo = QStringLiteral("ordereBR");
    p.titulo = branco;
  } else if (e == u"osbr") {
    p.etapas = {etapa(BNC3, "EXCLUI_ORDEM"), etapa(BNC3, "LIMPA_CADASTRO_DE_CLIENTES"),
                etapa(BNC, "EXPORTA_CLIENTE_MESTRE3", {clientedaordem}), etapa(BNC, "EXPORTA_CLIENTE_MESTRE2", {clientedaordem}),
                etapa(BNC4, "ANEXAR_ORDEMSERVICO", {ordem})};
    // This name and the one of the br entry, ordereBR, differ in letter case alone, so keep both
    // spellings as they are.
    p.modelo = QStringLiteral("orderebr");
    p.titulo = branco;
    p.selecao = porcliente(cliente);
  } else if (e == u"si") {
    p.etapas = {etapa(BNC3, "EXCLUI_ORDEM"), etapa(BNC4, "ANEXAR_A_ORDEM1", {ordem})};
    p.modelo = QStringLiteral("orderesi");
    p.titulo = branco;
  } else if (e == u"osp") {
    p.etapas = {etapa(BNC3, "EXCLUI_ORDEM"), etapa(BNC, "EXPORTA_CLIENTE_MESTRE3", {clientedaordem}),
                etapa(BNC, "EXPORTA_CLIENTE_MESTRE2", {clientedaordem}), etapa(BNC4, "ANEXAR_ORDEM", {ordem})};
    p.modelo = QStringLiteral("ordereTI");
    p.titulo = QStringLiteral("Ordem de Retirada");
    p.selecao = porcliente(cliente);
  } else if (e == u"mater") {
    p.modelo = QStringLiteral("versopec");
    p.titulo = QStringLiteral("Relatório de Requisição de Peças");
  } else if (e == u"qsats") {
    p.modelo = QStringLiteral("satisfa");
    p.titulo = QStringLiteral("Questionário de Satisfação do Cliente!");
  } else if (e == u"receb") {
    p.modelo = QStringLiteral("RECEBIMENTO");
    p.titulo = QStringLiteral("Formulario de Recebimento");
    // The row filter goes into the second formula slot here, where osbr and osp use the first.
    p.selecao2 = porordem(ordem);
  }
  // An entry that matches no branch gives an empty Papel, without steps or template. imprimepapel
  // does not test for that, so callers have to pass one of the known names.
  return p;
}

// Any entry other than reprov gets the hose paper, so mrepro is not compared by name.
Papel papelreprovados(const QString& entrada, const QString& ordem) {
  Papel p;
  if (entrada.compare(QStringLiteral("reprov"), Qt::CaseInsensitive) == 0) {
    p.etapas = {etapa(BNC3, "LIMPA_NOVA_HIDRO"), etapa(BNC4, "EXPORTA_ORDEM_PARA_MESTRE2", {ordem}),
                etapa(BNC4, "envia_relatorio_de_teste_reprovados_para_mestre2", {ordem, 0})};
    p.modelo = QStringLiteral("reprov");
    p.titulo = QStringLiteral("Relatorio de Equipamentos Reprovados!");
  } else {
    p.etapas = {etapa(BNC3, "LIMPA_TESTE_MANGUEIRA"), etapa(BNC3, "LIMPA_ORDEM"),
                etapa(BNC4, "EXPORTA_ORDEM_PARA_MESTRE2", {ordem}), etapa(BNC5, "EXPORTA_TESTE_MANGUEIRA1", {ordem})};
    p.modelo = QStringLiteral("mangrepr");
    p.titulo = QStringLiteral("Relatório de Ordem de Serviço de Mangueira REPROVADAS");
  }
  return p;
}

Papel papelandamento(const QString& inicial, const QString& final) {
  Papel p;
  // The three clearing steps run before the period is staged, and ANDAMENTO_R runs last, on what
  // the others left. The two dates travel as the dialog's text, unparsed here, unlike in
  // papelperiodo.
  p.etapas = {etapa(BNC3, "LIMPA_ANDAMENTOS"),
              etapa(BNC3, "LIMPA_ANDAMENTOS2"),
              etapa(BNC4, "LIMPA_ORDEM1"),
              etapa(BNC4, "ANEXAR_ANDAMENTO_POR_PERIODO", {inicial, final}),
              etapa(BNC4, "ENVIAR_ANDAMENTO_POR_PERIODO", {inicial, final}),
              etapa(BNC4, "ANDAMENTO_R")};
  p.modelo = QStringLiteral("andamen2");
  p.titulo = QStringLiteral("Relatório de andamento");
  return p;
}

QDate inicioperiodoquadro(int periodo, const QDate& hoje, const QDate& atual) {
  static const int dias[] = {0, 30, 60, 90, 180, 360};
  if (periodo < 0 || periodo > 5) return atual;
  // With today at 15/03/2024, choice 0 gives 01/03/2024 and choice 2 goes back 60 days to
  // 15/01/2024. The zero in the table just keeps the indexes aligned, since choice 0 returns
  // before reading it.
  if (periodo == 0) return QDate(hoje.year(), hoje.month(), 1);
  return hoje.addDays(-dias[periodo]);
}

// The columns stand in the same order as opcoesordenacao in order_record.cpp, so a new or moved
// sort option has to change both. An option outside 0 to 8 falls back to the last entry, the entry
// date.
QString colunadatarelatorio(int opcao) {
  static const char* const colunas[] = {"{ORDEM.DATA EMISSAO}",     "{ORDEM.DATA RETIRADA}",        "{ORDEM.DATA ENTRADA}",
                                        "{ORDEM.TRIAGEM}",          "{ORDEM.data aprovacao final}", "{ORDEM.DATA SAIDA}",
                                        "{ORDEM.DATA FINALIZACAO}", "{ORDEM.DATA ENTREGA}",         "{ORDEM.DATA ENTRADA}"};
  return QString::fromLatin1(colunas[opcao >= 0 && opcao <= 8 ? opcao : 8]);
}

Papel papelperiodo(int opcao, const QString& inicial, const QString& final, const QDate& inicio) {
  Papel p;
  p.modelo = QStringLiteral("relextin1");
  p.titulo = QStringLiteral("Relatório de Ordens de serviço por período");
  const QString coluna = colunadatarelatorio(opcao);
  const QString base = QStringLiteral("{ORDEM.producao p1} = False and ") + coluna;
  const QDate de = QDate::fromString(inicial, QStringLiteral("dd/MM/yyyy"));
  const QDate ate = QDate::fromString(final, QStringLiteral("dd/MM/yyyy"));
  // Both texts have to be dates for the closed range; if one is blank or unreadable, the other is
  // dropped too and the report runs from inicio on. For 01/03/2024 and 31/03/2024 the heading
  // reads "A partir de : 01/03/2024 até :31/03/2024".
  if (de.isValid() && ate.isValid()) {
    p.selecao = base + QStringLiteral(" in DateTime(%1,00,00,00) to DateTime(%2,23,00,00)")
                           .arg(report::dateArguments(de), report::dateArguments(ate));
    p.formula1 = QStringLiteral("peri = ") +
                 report::textLiteral(QStringLiteral("A partir de : ") + dia(de) + QStringLiteral(" até :") + dia(ate));
  } else {
    p.selecao = base + QStringLiteral(" >= Date(%1)").arg(report::dateArguments(inicio));
    p.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("A partir de : ") + dia(inicio));
  }
  return p;
}

ImpressaoPapel imprimepapel(const Papel& p, bool podeimprimir) {
  common::limparelatorio();
  if (!podeimprimir) return {ImpressaoPapel::SemDireito, {}};
  std::optional<db::StagingLock> trava;
  try {
    // Without a database there is nothing to lock and the run goes on. The lock lives in trava
    // until the function returns, which is after imprimerelatorio, so the staged rows stay this
    // run's while they are printed.
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
  } catch (const db::DbError& e) {
    return {ImpressaoPapel::SemTrava, e.description()};
  }
  for (const EtapaPapel& e : p.etapas) common::executaprocedure(e.chave, e.procedimento, e.valores);
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = p.modelo;
  r.titulorelatorio = p.titulo;
  r.formulaselecao = p.selecao;
  r.formulaselecao2 = p.selecao2;
  r.formula1 = p.formula1;
  core::imprimerelatorio();
  return {};
}

}  // namespace workshop
