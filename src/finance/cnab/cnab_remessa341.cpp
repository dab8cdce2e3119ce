// The Itaú (341) remittance file: a header, a detail record per ticked
// receivable whose client has a registration, a name and an address, and
// the trailer.

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/system_settings.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

struct Conta341 {
  QString agencia;
  QString conta;
  QString digito;
};

// Agency, account and digit where the header puts them (27 on) or a detail (18 on).
void poeconta(RegistroRemessa& r, int de, const Conta341& c) {
  r.numero(de, de + 3, c.agencia, QStringLiteral("Agência"))
      .numero(de + 4, de + 10, c.conta, QStringLiteral("Número da conta"))
      .texto(de + 11, de + 11, c.digito, QStringLiteral("Dígito da conta"));
}

QByteArray cabecalho341(const Conta341& c, const QDate& hoje) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01Remessa01Cobranca"), {});
  poeconta(r, 27, c);
  r.brancos(39, 46)
      .texto(47, 76, common::formatacampoalfa(common::empresa().nomeempresa, 0).left(30), {})
      .texto(77, 94, QStringLiteral("341Banco Itau SA"), {})
      .numero(95, 100, ddmmaa(hoje), {})
      .brancos(101, 394)
      .numero(395, 400, 1, {});
  return textoremessa(maiusculasremessa(r.linha()));
}

QString instrucao(const QString& texto) { return texto.isEmpty() ? QStringLiteral("00") : texto.left(2); }

QString alfa(const std::optional<QString>& texto, int largura) {
  return texto ? common::formatacampoalfa(*texto, 0).left(largura) : QString();
}

}  // namespace

void cnab::geraremessa341() {
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    if (!remessapermitida(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"))) return;
    const db::RecordSet& banco = data1->recordset();
    const QString legenda = (Option3D1[0]->isChecked() ? Option3D1[0] : Option3D1[1])->text();
    const int traco = legenda.indexOf(u'-');
    Conta341 conta;
    if (traco >= 0) {
      conta.conta = legenda.left(traco);
      if (conta.conta.size() <= 6) conta.conta = conta.conta.rightJustified(7, u'0');
      conta.digito = legenda.mid(traco + 1);
    }
    conta.agencia = banco["agencia"].text();
    const QDate hoje = ui::clock().today();
    QString carteira;
    if (!data4->recordset()["CARTEIRAS"].isNull()) {
      bool ok = false;
      const qint64 v = data4->recordset()["CARTEIRAS"].text().trimmed().toLongLong(&ok);
      carteira = ok ? QString::number(v) : data4->recordset()["CARTEIRAS"].text().trimmed();
      if (carteira.size() < 3) carteira = carteira.rightJustified(3, u'0');
    }
    // The bank's values are checked before the file is numbered.
    passo = 2;
    try {
      if (traco < 0) throw ValorRecusado(QStringLiteral("A conta escolhida não tem dígito: ") + legenda);
      cabecalho341(conta, hoje);
      RegistroRemessa r;
      r.brancos(1, 83).numero(84, 86, carteira, QStringLiteral("Carteira"));
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 3;
    const PedidoRemessa pedido{banco["CODIGO BANCO"].text(), hoje, Numeracao::PorDia, true};
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 4;
    QByteArray corpo;
    int registros = 1;
    const double juros = common::configuracoes().valor(0);
    const db::SqlCondition f = filtro();
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> t = letituloremessa(common::bnc(), item->text(0), f);
      if (!t) continue;
      if (!t->titulo || t->titulo->isEmpty()) {
        common::exibemensagem(t->codigo + QStringLiteral("Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! "));
        return;
      }
      const std::optional<SacadoRemessa> s = lesacado(common::bnc(), t->codigocliente);
      if (!s || !s->cgc || !s->nome || !s->endereco) continue;
      try {
        if (!t->vencimento || !t->emissao || !t->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(t->codigo));
        const QString documento = common::formatacamponumero(*s->cgc, 14, common::Overflow::Refuse);
        const QString nosso = t->titulo->rightJustified(8, u'0').right(8);
        const int dias = pro->isChecked() ? Combo1->currentText().toInt() : 0;
        RegistroRemessa r;
        r.texto(1, 1, QStringLiteral("1"), {})
            .numero(2, 3, s->tipo == 1 ? QStringLiteral("01") : QStringLiteral("02"), {})
            .numero(4, 17, documento, QStringLiteral("CPF ou CNPJ do sacado"));
        poeconta(r, 18, conta);
        r.brancos(30, 33)
            .numero(34, 37, 0, {})
            .texto(38, 62, t->codigo, QStringLiteral("Código da conta"))
            .numero(63, 70, nosso, QStringLiteral("Nosso número"))
            .numero(71, 83, 0, {})
            .numero(84, 86, carteira, {})
            .brancos(87, 107)
            .texto(108, 110, QStringLiteral("I01"), {})
            .texto(111, 120, t->codigo.left(10), {})
            .numero(121, 126, ddmmaa(t->vencimento->date()), {})
            .numero(127, 139, centavos(*t->valor), QStringLiteral("Valor"))
            .texto(140, 150, QStringLiteral("3410000001N"), {})
            .numero(151, 156, ddmmaa(t->emissao->date()), {})
            .numero(157, 158, instrucao(Combo2[0]->currentText()), QStringLiteral("Instrução 1"))
            .numero(159, 160, instrucao(Combo2[1]->currentText()), QStringLiteral("Instrução 2"))
            .numero(161, 173, centavos(*t->valor * juros / 100.0), QStringLiteral("Juros por dia"))
            .numero(174, 179, ddmmaa(t->vencimento->date()), {})
            .numero(180, 218, 0, {})
            .numero(219, 220, s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01"), {})
            .numero(221, 234, documento, {})
            .texto(235, 274, alfa(s->nome, 40), {})
            .texto(275, 314, alfa(s->endereco, 40), {})
            .texto(315, 326, alfa(s->bairro, 12), {})
            .texto(327, 334, s->cep ? common::formatacamponumero(*s->cep, 8) : QString(), {})
            .texto(335, 349, alfa(s->cidade, 15), {})
            .texto(350, 351, alfa(s->estado, 2), {})
            .brancos(352, 385)
            .numero(386, 391, ddmmaa(t->vencimento->date().addDays(dias)), {})
            .texto(392, 394, pro->isChecked() ? Combo1->currentText() : QStringLiteral("00"), QStringLiteral("Dias de protesto"))
            .numero(395, 400, registros + 1, {});
        corpo += textoremessa(r.linha());
        ++registros;
      } catch (const common::FieldOverflow& e) {
        recusalinha(QStringLiteral("CPF ou CNPJ do sacado não cabe em 14 posições: ") + e.digits());
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    passo = 5;
    RegistroRemessa trailer;
    trailer.texto(1, 1, QStringLiteral("9"), {}).brancos(2, 394).numero(395, 400, ++registros, {});
    corpo += textoremessa(trailer.linha());
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 2, QStringLiteral(".txt"),
                   [&](const NumeroRemessa&) { return cabecalho341(conta, hoje); }, corpo);
    common::exibemensagem(QStringLiteral("PRONTO!"));
    passo = 6;
    relearquivos();
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

}  // namespace finance
