// The order's boxes as they are left: the order load of t(0), the emission
// date, the due dates from the sixth days box, the product lookup of the
// item line, the move from the validity box; the supplier check of t(7)
// and the supplier search panel.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/pedidoscompra/pedidoscompra.h"
#include "purchasing/purchase_order_record.h"
#include "registers/amount_boxes.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "registers/supplier_record.h"

namespace purchasing {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

QString textodata(const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString textodinheiro(const db::Money& v) { return common::textoptbr(v.toDouble()); }

// The supplier's name for Text2.
QString nomedofornecedor(const registers::Fornecedor& f) {
  const QString& nome = f[registers::Fornecedor::Nome];
  return nome.isEmpty() ? QStringLiteral("Fornecedor Sem Descrição") : nome;
}


}  // namespace

void pedidoscompra::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 0:
      // A code just proposed has no stored order to load yet.
      if (!codigoproposto()) carregapedido();
      break;
    case 3: {
      QString data = t[3]->text();
      t[3]->setText(common::formatadata(data));
      break;
    }
    case 15: {
      if (t[3]->text().isEmpty()) t[3]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
      std::array<QString, 6> prazos;
      for (int i = 0; i < 6; ++i) prazos[size_t(i)] = t[dias[i]]->text();
      const std::array<Vencimento, 6> v = vencimentosdopedido(common::readDayMonthYear(t[3]->text()), prazos);
      for (int i = 0; i < 6; ++i) {
        if (v[size_t(i)].acao == Vencimento::Data) {
          t[vencimentos[i]]->setText(v[size_t(i)].data.date().toString(QStringLiteral("dd/MM/yyyy")));
        } else if (v[size_t(i)].acao == Vencimento::Limpa) {
          t[vencimentos[i]]->clear();
          m[valores[i]]->setText(QStringLiteral("0"));
        }
      }
      pedetotais = true;
      break;
    }
    case 12:
      procuraproduto();
      break;
    case 17:
      SSTab1->setCurrentIndex(2);
      t[12]->setText(QStringLiteral("99"));
      t[12]->setFocus();
      break;
    default:
      break;
  }
}

// --- The order load -------------------------------------------------------------------

void pedidoscompra::carregapedido() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  ui::resumeNext([&] {
    listaitens(*dat, codigo);
    data2->setConnectionKey(common::chave::BNC1);
    data2->setRecordSource(QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ?"), {codigo});
    data2->refresh();
    const std::optional<PedidoCompra> p = lepedido(common::bnc1(), codigo, common::empresa().filtrocnpjmenu());
    if (!p) {
      aviso(QStringLiteral("Numero de Pedido não Existe!!"));
      limpa();
      Text3->clear();
      t[7]->setFocus();
      return;
    }
    mostrapedido(*p);
  });
}

void pedidoscompra::mostrapedido(const PedidoCompra& p) {
  t[0]->setText(p.codigo);
  proposto_.clear();
  tela_.loaded(p.codigo, p.lido);
  if (!p.fornecedor.isEmpty()) {
    t[7]->setText(p.fornecedor);
    const std::optional<registers::Fornecedor> f = registers::lefornecedor(common::bnc(), p.fornecedor);
    if (f)
      Text2->setText(nomedofornecedor(*f));
    else
      t[7]->clear();
  }
  t[1]->setText(p.nota);
  t[2]->setText(p.serie);
  t[3]->setText(p.emissao.isValid() ? p.emissao.toString(p.emissao.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                                           : QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                    : QString());
  for (int i = 0; i < 6; ++i) {
    t[dias[i]]->setText(p.condicoes[size_t(i)]);
    t[vencimentos[i]]->setText(textodata(p.vencimentos[size_t(i)]));
    m[valores[i]]->setText(textodinheiro(p.valores[size_t(i)]));
  }
  for (const auto& [i, campo] : montantes) m[i]->setText(textodinheiro(p.*campo));
  for (const auto& [i, campo] : textos) t[i]->setText(p.*campo);
  for (int i = 0; i < 4; ++i) t[referencias[i]]->setText(p.referencias[size_t(i)]);
  t[22]->setText(textodata(p.recebimento));
  const int base = l1->findText(p.baseprazo);
  if (!p.baseprazo.isEmpty() && base >= 0) l1->setCurrentIndex(base);
}

// --- The product lookup ---------------------------------------------------------------

void pedidoscompra::procuraproduto() {
  const QString texto = t[12]->text();
  if (texto.isEmpty()) return;
  const QString acesso = common::configuracoes().configuracao[29].toString();
  if (texto.size() == 2 || texto == acesso) {
    if (texto != acesso && texto.trimmed().size() == 2)
      common::shared().opcaoform = texto;
    else if (texto == acesso)
      common::shared().opcaoform = QStringLiteral("99");
    else
      return;
    t[12]->setText(common::escolheproduto(t[12]));
    t[12]->setFocus();
    return;
  }
  const QString codigo = registers::zeros(texto, 5);
  t[12]->setText(codigo);
  ui::resumeNext([&] {
    const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), codigo);
    if (!p) {
      aviso(QStringLiteral("Não Cadastrado Digite ") + acesso + QStringLiteral(" para Ver Tabela"));
      t[12]->setText(acesso);
      t[12]->setFocus();
      return;
    }
    const auto dinheiro = [&](int i) { return db::Money::fromDouble(registers::numerocaixa(m[i]->text()).value_or(0)); };
    const LinhaDoProduto l = linhadoproduto(*p, dinheiro(4), dinheiro(5));
    Text3->setText(l.descricao);
    if (t[13]->text().isEmpty()) t[13]->setText(l.st);
    m[3]->setText(common::textoptbr(l.quantidade));
    if (l.unitario) m[4]->setText(textodinheiro(*l.unitario));
    if (l.totalzero) m[5]->setText(QStringLiteral("0"));
    m[7]->setText(common::textoptbr(l.ipi));
    t[14]->setText(l.un);
  });
}

// --- The supplier ---------------------------------------------------------------------

void pedidoscompra::conferefornecedor() {
  if (t[7]->text().isEmpty()) {
    selecionafornecedores(Option1->isChecked());
    pan[0]->show();
    pan[0]->raise();
    Text1->setFocus();
    return;
  }
  t[7]->setText(registers::zeros(t[7]->text(), 5));
  ui::resumeNext([&] {
    const std::optional<registers::Fornecedor> f = registers::lefornecedor(common::bnc(), t[7]->text());
    if (!f) {
      aviso(QStringLiteral("Não Cadastrado!"));
      t[7]->setFocus();
      return;
    }
    Text2->setText(nomedofornecedor(*f));
    focusNextChild();
  });
}

void pedidoscompra::selecionafornecedores(bool pornome) {
  data1->setConnectionKey(common::chave::BNC);
  data1->setRecordSource(pornome ? QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] ORDER BY [FORNECEDOR] ASC")
                                 : QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] ORDER BY [CODIGO] ASC"));
  ui::resumeNext([&] { data1->refresh(); });
}

void pedidoscompra::Option_Click(bool nome) { selecionafornecedores(nome); }

void pedidoscompra::Text1_Change() {
  if (Text1->text().isEmpty()) return;
  data1->setConnectionKey(common::chave::BNC);
  data1->setRecordSource(
      QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] WHERE [FORNECEDOR] >= ? ORDER BY [FORNECEDOR] ASC"),
      {Text1->text()});
  ui::resumeNext([&] { data1->refresh(); });
}

void pedidoscompra::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    pan[0]->hide();
    t[7]->setFocus();
    return;
  }
  KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

void pedidoscompra::DBGrid1_DblClick() {
  if (data1->recordset().count() == 0 || !DBGrid1->moveToCurrentRow()) return;
  t[7]->setText(data1->recordset()[QStringLiteral("CODIGO")].text());
  pan[0]->hide();
  t[7]->setFocus();
}

}  // namespace purchasing
