// "Carregar XML Nfe": the supplier's NF-e file read into the note. The
// whole file is read and checked first; a refused file changes nothing.
// Then the totals and the identification fill their boxes, the supplier is
// found by the emitter's CNPJ and the note must be the company's; each
// item becomes an item line of the batch typed in t(0), matched to an own
// product directly, by the supplier's link or through "Identifique o
// Produto", and stored by the item line's own save, with the file's unit
// and value. etapa stays 3 and 2 meanwhile, so the running totals wait;
// once the last line is in they are computed, and the file's own totals
// stand over them where it has them, so the note saves the file's figures.

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "common/cnpj_cpf.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/supplier_nfe_record.h"
#include "registers/amount_boxes.h"
#include "registers/item_match_record.h"
#include "registers/lernfe/lernfe.h"
#include "registers/register_values.h"
#include "security/logged_user.h"

namespace purchasing {
namespace {

QString numerocomvirgula(double v) { return registers::textonumero(QVariant(v)); }
QString numerocomvirgula(db::Money v) { return numerocomvirgula(v.toDouble()); }

}  // namespace

void notascmp::erroimportacao(int numero, const QString& descricao) {
  aviso(QStringLiteral("erro: ") + QString::number(numero) + QStringLiteral(" - ") + descricao + QStringLiteral(" em 0"));
}

void notascmp::CommandXPFree6_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (t[0]->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Digite um Número de pedido antes de importar o XML"), 48, titulo);
    return;
  }
  const QString caminho = ui::dialogs().openFileName(QString(), QString(), QStringLiteral("(*.xml);;(*)"));
  if (caminho.isEmpty()) return;
  const QString arquivo = QFileInfo(caminho).fileName();

  std::optional<ArquivoRegistrado> registrado;
  ui::ResumeNext err;
  err([&] { registrado = arquivojaimportado(common::bnc1(), arquivo); });
  if (err.number() != 0) {
    erroimportacao(err.number(), err.description());
    return;
  }
  if (registrado) {
    common::exibemensagem(QStringLiteral("Este arquivo já foi Importado Dia: ") + registrado->data + QStringLiteral(" Por: ") +
                              registrado->usuario + QChar(13) + QStringLiteral("Impossivel importar Novamente!!"),
                          48, titulo);
    return;
  }
  if (!QFile::exists(caminho)) {
    common::exibemensagem(QStringLiteral("Localize o Arquivo XML primeiro Por Favor!!"), 48, titulo);
    return;
  }
  // The whole file is checked before anything of the form changes.
  const LeituraNfe lida = lenfecompra(caminho);
  if (!lida.nfe) {
    erroimportacao(lida.recusa.numero, lida.recusa.motivo);
    return;
  }
  const NfeCompra& n = *lida.nfe;

  common::shared().caminhoarquivo = caminho;
  etapa = 3;
  t[21]->setText(security::usuario().usuariologado);
  M[7]->setEnabled(false);

  // The totals.
  mostratotais(n.totais);
  if (const std::optional<double> aliquota = aliquotadanota(n.totais)) M[6]->setText(numerocomvirgula(*aliquota));
  if (n.emissao) {
    t[3]->setText(n.emissao->toString(QStringLiteral("dd/MM/yyyy")));
    emissaoimportada = *n.emissao;
  }

  // The identification.
  if (!n.natOp.isEmpty()) t[6]->setText(n.natOp.left(15));
  if (n.serie) t[2]->setText(QString::number(*n.serie));
  if (!n.nNF.isEmpty()) t[1]->setText(n.nNF);
  if (n.temsaida) t[22]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  Combo2->setCurrentIndex(0);

  // The supplier, by the emitter's CNPJ; an emitter without one (a CPF)
  // has no links, and never those of the note imported before.
  cnpjfornecedor.clear();
  if (!n.cnpjemitente.isEmpty()) {
    QString cnpj = n.cnpjemitente;
    cnpjfornecedor = common::formatacnpj(cnpj);
    std::optional<FornecedorNfe> f;
    err([&] { f = fornecedordocnpj(common::bnc(), cnpjfornecedor); });
    if (err.number() != 0) {
      erroimportacao(err.number(), err.description());
      return;
    }
    if (!f) {
      common::exibemensagem(
          QStringLiteral("Fornecedor Não Cadastrado!! CNPJ: ") + cnpjfornecedor + QStringLiteral(" IMPOSSÍVEL CONTINUAR"), 48,
          titulo);
      return;
    }
    t[8]->setText(f->codigo);
    L[23]->setText(f->nome);
  }
  if (!destinadaaempresa(n, common::empresa().cnpjempresa)) {
    common::exibemensagem(QStringLiteral("Esta Nota fiscal Não Pertence a Esta Empresa portanto nãao Pode Ser Importada!!"), 48,
                          titulo);
    return;
  }

  // From here on the note's items come from this file, which the save
  // records.
  arquivoimportado = ArquivoNota{caminho, arquivo};
  if (!importaitens(n)) return;
  // The batch's totals once its lines are all in, and the file's own
  // where it has them.
  totaliza();
  mostratotais(n.totais);
  contador = 0;
  Timer2->start();
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
}

bool notascmp::importaitens(const NfeCompra& n) {
  const std::optional<double> aliquota = aliquotadanota(n.totais);
  // The lines stored are kept together in the batch, then concluded and
  // shown in the grid once they are to be seen: before a question, after a
  // failure and at the end. A line costs neither a commit nor a reading of
  // the grid of its own; a conclusion that fails ends the import with its
  // box.
  LoteItensNota linhas;
  bool alistar = false;
  const auto lista = [&] {
    ui::ResumeNext guarda;
    guarda([&] { linhas.conclui(); });
    if (alistar) ui::resumeNext([&] { listaitens(); });
    alistar = false;
    if (guarda.number() == 0) return true;
    erroimportacao(guarda.number(), guarda.description());
    return false;
  };
  for (const ItemNfeCompra& i : n.itens) {
    // The line from the file.
    L[31]->setText(i.xProd);
    if (i.CFOP) t[7]->setText(QString::number(*i.CFOP));
    const LinhaNfeCompra l = linhadoitem(i);
    if (l.unitario) M[4]->setText(numerocomvirgula(*l.unitario));
    if (l.quantidade) M[3]->setText(numerocomvirgula(*l.quantidade));
    M[5]->setText(numerocomvirgula(l.total));
    if (l.icms)
      M[6]->setText(numerocomvirgula(*l.icms));
    else if (aliquota)
      M[6]->setText(numerocomvirgula(*aliquota));
    t[13]->setText(i.CST);
    t[26]->setText(i.CEST);
    t[12]->setText(i.cProd);

    // The own product.
    ui::ResumeNext err;
    CasamentoItem c;
    err([&] { c = casaitem(common::bnc(), cnpjfornecedor, i.cProd); });
    if (err.number() == 0 && c.como == CasamentoItem::Nenhum) {
      if (!lista()) return false;
      const QString resposta = registers::identificaproduto(registers::ItemNfe{cnpjfornecedor, i.cProd, i.xProd, i.NCM, i.uCom});
      // Only a link just made is looked for again: any other answer leaves
      // the item as the file gives it.
      if (resposta == QLatin1String("Ok")) {
        common::shared().codigoselecionado.clear();
        err([&] { c = casaitem(common::bnc(), cnpjfornecedor, i.cProd); });
      }
    }
    if (err.number() != 0) {
      if (lista()) erroimportacao(err.number(), err.description());
      return false;
    }
    if (c.produto) {
      t[12]->setText(c.produto->codigo);
      completalinha(*c.produto, c.como == CasamentoItem::Direto);
    }

    etapa = 2;
    const Linha linha = gravalinha(err, &linhas, l.un);
    if (linha == Linha::Falhou) {
      if (lista()) erroimportacao(err.number(), err.description());
      return false;
    }
    alistar = alistar || linha == Linha::Gravada;
  }
  return lista();
}

void notascmp::mostratotais(const TotaisNfeCompra& tot) {
  auto mostra = [&](int caixa, const std::optional<db::Money>& v) {
    if (v) M[caixa]->setText(numerocomvirgula(*v));
  };
  if (tot.vBC) t[15]->setText(numerocomvirgula(*tot.vBC));
  mostra(16, tot.vFrete);
  if (!tot.vNF.isEmpty()) M[15]->setText(QString(tot.vNF).replace(u'.', u','));
  mostra(17, tot.vSeg);
  mostra(26, tot.vOutro);
  mostra(9, tot.vICMS);
  mostra(27, tot.vBCST);
  mostra(11, tot.vST);
}

void notascmp::completalinha(const registers::Produto& p, bool comcest) {
  L[31]->setText(p.produto.isEmpty() ? QStringLiteral("Produto Sem Descrição") : p.produto);
  t[13]->setText(p.codigofiscal.isEmpty() ? QStringLiteral("00") : p.codigofiscal);
  if (comcest) t[26]->setText(p.cest);
  t[14]->setText(p.unidade.isEmpty() ? QStringLiteral("0") : p.unidade);
  tributavelitem = p.tributavel && *p.tributavel != 0 ? *p.tributavel : 100;
  aliquotaitem = registers::textonumero(QVariant(p.icms));
}

}  // namespace purchasing
