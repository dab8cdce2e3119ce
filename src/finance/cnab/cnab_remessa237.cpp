// The Bradesco (237) remittance file: a header, a detail record per ticked
// receivable whose client data is whole, the messages record when a
// message box holds text, and the trailer.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

// The bank's account and wallet as every detail and the messages record carry them.
struct Conta237 {
  QString carteira;  // codigocarteira
  QString agencia;   // numeroagencia
  QString conta;     // numeroconta
  QString digito;    // digconta
};

Conta237 conta237(const db::RecordSet& banco, const db::RecordSet& carteira) {
  Conta237 c;
  if (carteira["CARTEIRAS"].isNull()) {
    c.carteira = QStringLiteral("   ");
  } else {
    QString s = carteira["CARTEIRAS"].text().trimmed();
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (ok) s = QString::number(v);
    c.carteira = s.size() < 3 ? s.rightJustified(3, u'0') : s;
  }
  const QString agencia = banco["agencia"].isNull() ? QStringLiteral("     ") : banco["agencia"].text();
  bool numerica = false;
  agencia.toLongLong(&numerica);
  c.agencia = numerica ? agencia.rightJustified(5, u'0') : agencia;
  const QString conta = banco["NUMERO DA CONTA"].isNull() ? QStringLiteral("       ") : banco["NUMERO DA CONTA"].text();
  c.conta = conta.size() <= 6 ? conta.rightJustified(7, u'0') : conta;
  c.digito = banco["digitoconta"].isNull() ? QStringLiteral(" ") : banco["digitoconta"].text().left(1);
  return c;
}

// Positions 22 to 37 of a detail, 367 to 382 of the messages record.
void poeconta(finance::RegistroRemessa& r, int de, const Conta237& c) {
  r.numero(de, de + 2, c.carteira, QStringLiteral("Carteira"))
      .numero(de + 3, de + 7, c.agencia, QStringLiteral("Agência"))
      .numero(de + 8, de + 14, c.conta, QStringLiteral("Número da conta"))
      .texto(de + 15, de + 15, c.digito, QStringLiteral("Dígito da conta"));
}

QByteArray cabecalho237(const db::RecordSet& banco, const QDate& hoje, int envio) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 46, banco["convenio"].text(), QStringLiteral("Convênio"))
      .texto(47, 76, common::formatacampoalfa(common::empresa().nomeempresa.trimmed(), 0).left(30), QStringLiteral("Nome da empresa"))
      .texto(77, 79, banco["CODIGO BANCO"].text(), QStringLiteral("Código do banco"))
      .texto(80, 94, common::formatacampoalfa(banco["ABREVIATURA"].text(), 0), QStringLiteral("Abreviatura do banco"))
      .numero(95, 100, ddmmaa(hoje), {})
      .brancos(101, 108)
      .texto(109, 110, QStringLiteral("MX"), {})
      .numero(111, 117, envio, QStringLiteral("Número da remessa"))
      .brancos(118, 394)
      .numero(395, 400, 1, {});
  return textoremessa(maiusculasremessa(r.linha()));
}

// The message told about a receivable whose detail is left out.
class LinhaRecusada : public std::runtime_error {
 public:
  explicit LinhaRecusada(const QStringList& avisos) : std::runtime_error("linha recusada"), avisos_(avisos) {}
  const QStringList& avisos() const { return avisos_; }

 private:
  QStringList avisos_;
};

}  // namespace

void cnab::geraremessa237() {
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    if (!remessapermitida(QStringLiteral("Selecione um banco Por Favor!"))) return;
    const db::RecordSet& banco = data1->recordset();
    const db::RecordSet& carteira = data4->recordset();
    if (banco["CODIGO DA EMPRESA"].text().trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    const QDate hoje = ui::clock().today();
    const Conta237 conta = conta237(banco, carteira);
    // The bank's values are checked before the file is numbered.
    passo = 5;
    try {
      cabecalho237(banco, hoje, 0);
      RegistroRemessa r;
      r.texto(1, 21, QString(), {});
      poeconta(r, 22, conta);
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 6;
    const PedidoRemessa pedido{banco["CODIGO BANCO"].text(), hoje, Numeracao::PorDia, false};
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 9;
    QByteArray corpo;
    int registros = 1;
    const double juros = common::configuracoes().valor(0);
    const QString mensagemobs = t[2]->text().isEmpty() ? QString() : common::formatacampoalfa(t[2]->text(), 0).left(12).leftJustified(12);
    if (!t[2]->text().isEmpty()) t[2]->setText(mensagemobs);
    const db::SqlCondition f = filtro();
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> titulo = letituloremessa(common::bnc(), item->text(0), f);
      if (!titulo) continue;
      try {
        QStringList avisos;
        if (!titulo->vencimento || !titulo->emissao || !titulo->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(titulo->codigo));
        QString nosso = QString(12, u'0');
        if (titulo->titulo) {
          const QString t11 = titulo->titulo->isEmpty() ? QString() : titulo->titulo->rightJustified(11, u'0');
          QString codigo = conta.carteira.right(2) + t11;
          nosso = modulo11bra(codigo);
          if (t11.size() > 11) throw ValorRecusado(QStringLiteral("Nosso número não cabe em 11 posições: ") + *titulo->titulo);
        }
        RegistroRemessa r;
        r.texto(1, 1, QStringLiteral("1"), {}).brancos(2, 20).texto(21, 21, QStringLiteral("0"), {});
        poeconta(r, 22, conta);
        r.adireita(38, 62, titulo->codigo, QStringLiteral("Código da conta"))
            .numero(63, 70, QStringLiteral("0000"), {})
            .numero(71, 81, nosso.left(11), QStringLiteral("Nosso número"))
            .texto(82, 82, nosso.mid(11), QStringLiteral("Dígito do nosso número"))
            .numero(83, 92, 0, {})
            .texto(93, 93, QStringLiteral("2"), {})
            .brancos(94, 105)
            .texto(106, 106, QStringLiteral("2"), {})
            .brancos(107, 108)
            .texto(109, 110, QStringLiteral("01"), {})
            .adireita(111, 120, titulo->codigo.left(10), {})
            .numero(121, 126, ddmmaa(titulo->vencimento->date()), {})
            .numero(127, 139, centavos(*titulo->valor), QStringLiteral("Valor"))
            .numero(140, 147, 0, {})
            .texto(148, 150, QStringLiteral("01N"), {})
            .numero(151, 156, ddmmaa(titulo->emissao->date()), {})
            .numero(157, 158, pro->isChecked() ? QStringLiteral("06") : QStringLiteral("00"), {})
            .numero(159, 160, pro->isChecked() ? Combo1->currentText() : QStringLiteral("00"), QStringLiteral("Dias de protesto"))
            .numero(161, 173, centavos(*titulo->valor * juros / 100.0), QStringLiteral("Juros por dia"))
            .numero(174, 218, 0, {});
        const QString cliente = titulo->codigocliente.left(5);
        const std::optional<SacadoRemessa> s = lesacado(common::bnc(), cliente);
        if (!s) {
          avisos << QStringLiteral("Linha não sera gerada verifique cliente Não cadastrado [codigo do cliente] ='%1'").arg(cliente);
          throw LinhaRecusada(avisos);
        }
        bool falta = !s->cgc;
        if (!s->nome) avisos << QStringLiteral("Linha não sera gerada verifique: CLIENTE");
        if (!s->endereco) avisos << QStringLiteral("Linha não sera gerada verifique: ENDEREÇO");
        if (!s->cep) avisos << QStringLiteral("Linha não sera gerada verifique: CEP") << QStringLiteral("Linha não sera gerada verifique: CEP");
        if (falta || !avisos.isEmpty()) throw LinhaRecusada(avisos);
        const QString cpfcnpjsacado = common::formatacamponumero(*s->cgc, 14, common::Overflow::Refuse);
        if (cpfcnpjsacado.isEmpty()) throw ValorRecusado(QStringLiteral("O cliente %1 não tem CPF ou CNPJ").arg(cliente));
        r.numero(219, 220, s->tipo == 1 ? QStringLiteral("01") : QStringLiteral("02"), {})
            .numero(221, 234, cpfcnpjsacado, QStringLiteral("CPF ou CNPJ do sacado"))
            .texto(235, 274, common::formatacampoalfa(*s->nome, 0).left(40), {})
            .texto(275, 314, common::formatacampoalfa(*s->endereco, 0).left(40), {})
            .texto(315, 326, mensagemobs, {})
            .texto(327, 331, s->cep->left(5), QStringLiteral("CEP"))
            .texto(332, 334, s->cep->right(3), QStringLiteral("CEP"))
            .brancos(335, 394)
            .numero(395, 400, registros + 1, {});
        corpo += textoremessa(r.linha());
        ++registros;
      } catch (const LinhaRecusada& e) {
        for (const QString& a : e.avisos()) ui::dialogs().msgBox(a, ui::vbExclamation, common::shared().titulomsg);
        ui::dialogs().msgBox(QStringLiteral("Linha não pode ser Criada."), ui::vbExclamation, common::shared().titulomsg);
      } catch (const common::FieldOverflow& e) {
        recusalinha(QStringLiteral("CPF ou CNPJ do sacado não cabe em 14 posições: ") + e.digits());
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    passo = 10;
    bool mensagens = false;
    for (int i = 0; i < 4; ++i) mensagens = mensagens || !Text1[i]->text().isEmpty();
    if (mensagens) {
      RegistroRemessa r;
      r.texto(1, 1, QStringLiteral("2"), {});
      for (int i = 0; i < 4; ++i) {
        Text1[i]->setText(Text1[i]->text().leftJustified(80));
        r.texto(2 + 80 * i, 81 + 80 * i, Text1[i]->text(), QStringLiteral("Mensagem %1").arg(i + 1));
      }
      r.brancos(322, 366);
      poeconta(r, 367, conta);
      r.brancos(383, 394).numero(395, 400, ++registros, {});
      corpo += textoremessa(maiusculasremessa(r.linha()));
    }

    passo = 11;
    RegistroRemessa trailer;
    trailer.texto(1, 1, QStringLiteral("9"), {}).brancos(2, 394).numero(395, 400, ++registros, {});
    corpo += textoremessa(trailer.linha());
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 2, QStringLiteral(".REM"),
                   [&](const NumeroRemessa& n) { return cabecalho237(banco, hoje, n.envio); }, corpo);
    passo = 12;
    relearquivos();
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, {}, QStringLiteral("Ocorreu o erro %1 na linha%2"));
  }
}

}  // namespace finance
