// The note header's checks and save, called once by the OK road: the
// client and company checks of the header record over the typed values,
// the nature's flags, the look-up of the note's saved header, the
// cancellation asked on the form, the questions and refusals of the save,
// the boxes into the header and the header record's save, which writes a
// loaded note only over the row the form loaded (else the user chooses).
// Errors are not trapped here: they reach the road, which reports them.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

namespace fiscal {
namespace {

// The result codes of the header save.
enum Resultado { Recusada = 0, RecusadaCliente = 1, Gravada = 2, Existente = 3, NaoCancelada = 4, Cancelada = 5 };

// A box the form may not have reads empty.
QString textode(const QComboBox* c) { return c ? c->currentText() : QString(); }
QString textode(const QLineEdit* t) { return t ? t->text() : QString(); }

// A term box's days: its leading number when above 0, else 0.
double prazo(const QString& texto) {
  const double n = company::numeroinicial(texto.trimmed());
  return n > 0 ? n : 0;
}

// The code before the first "-" of a code-and-name entry, as a number.
double codigodaentrada(const QString& texto) {
  const qsizetype traco = texto.indexOf(u'-');
  if (traco < 0) throw platform::NumberedError(5, QStringLiteral("Invalid procedure call or argument"));
  return company::numeroinicial(texto.left(traco).trimmed());
}

// The numeric value of a box's first characters.
int valorinicial(const QString& texto, int caracteres) { return int(company::numeroinicial(texto.left(caracteres))); }

std::optional<QDateTime> datahora(const QString& texto) { return common::readDayMonthYear(texto); }

// A new note whose number another station saved first.
QString numerousado() {
  return QStringLiteral("O número desta nota já foi usado por outra estação e a nota não foi salva.\r"
                        "Confira o novo número proposto e salve a nota de novo.");
}

}  // namespace

// A new note whose number another station took goes on under the number
// proposed now, its working items with it: the other station's note keeps
// only its own.
void pedidos::renumera(const QString& numero) {
  const int tipo = common::shared().tiponota;
  renumeraitensdanota(common::bnc1(), texto(11), numero, tipo, filtroempresa(common::empresa()));
  escreve(11, numero);
  itensdanota(*Movimentos, numero, tipo);
}

int pedidos::Gravanotatemp() {
  common::Shared& s = common::shared();
  const common::IssuingCompany& e = common::empresa();
  const int tipo = s.tiponota;
  const ui::WaitCursor ampulheta;
  const auto recusa = [&s](const RecusaCabecalho& r) {
    common::exibemensagem(r.mensagem, 48, s.titulomsg);
    return r.resultado;
  };

  // A bare date gains the time of saving.
  const QString hora = ui::clock().now().toString(QStringLiteral("hh:mm:ss"));
  for (int i : {3, 1})
    if (texto(i).trimmed().size() <= 10) escreve(i, texto(i) + u' ' + hora);

  // The client and the company; an NFC-e's buyer is not checked.
  CabecalhoNota n;
  n.tiponota = tipo;
  CabecalhoDigitado digitado;
  digitado.tiponota = tipo;
  digitado.pedido = texto(0);
  digitado.cliente = texto(2);
  digitado.cfop = texto(13);
  digitado.importacao = Check4->isChecked();
  digitado.documentoimportacao = texto(52);
  digitado.dataimportacao = texto(53);
  digitado.ufempresa = e.ufempresa;
  const ClienteVerificado cliente = verificaclientedanota(common::bnc(), digitado);
  const bool exterior = cliente.exterior;
  if (exterior && m[68]->text().isEmpty()) zera({68});
  if (cliente.recusa) return recusa(*cliente.recusa);
  n.eletronico.im = cliente.im;
  n.eletronico.idEstrangeiro = cliente.idEstrangeiro;

  // The nature's flags, a null one counting as set; a nature NATUREZAS
  // lacks leaves them as they were.
  if (const std::optional<registers::Natureza> nat = naturezadanota(common::bnc(), texto(13), texto(29))) {
    estado.flagsnatureza[0] = nat->tributavel.value_or(true);
    estado.naturezaentrada = nat->entrada.value_or(false);
    if (!estado.flagsnatureza[0]) estado.aliquotas.aliquotaicms = 0;
    estado.flagsnatureza[1] = nat->lancarcontas.value_or(true);
  }

  // The saved header of the number, and what it allows.
  const std::optional<CabecalhoGravado> gravado = lecabecalho(common::bnc(), tipo, texto(11), e);
  if (gravado && estado.notanova) {
    renumera(proximanota(common::bnc(), tipo, filtroempresa(e), int(common::configuracoes().valor(estado.indicedigitos)), QDate())
                 .numero);
    return recusa({numerousado(), Recusada});
  }
  if (gravado) {
    if (gravado->cancelada) return recusa({QStringLiteral("Nota já esta cancelada, Impoossivel continuar!!"), Existente});
    if (op[4]->isChecked()) {
      estado.flagsnatureza[1] = false;
      switch (tipo) {
        case 3:
          if (!cancelanfe()) return NaoCancelada;
          cancelacabecalho(common::bnc(), tipo, texto(11), Text1->text(), e);
          return Cancelada;
        case 4:
          // An NFS-e the city issued is cancelled by the city alone
          // (CAncelarnf): until then it stands, with its receivables.
          if (nfseemitida(*gravado)) return NaoCancelada;
          cancelacabecalho(common::bnc(), tipo, texto(11), Combo6->currentText(), e);
          return Cancelada;
        case 5:
          return NaoCancelada;
        default:
          cancelacabecalho(common::bnc(), tipo, texto(11), Text1->text(), e);
          return Existente;
      }
    }
    if (tipo == 1 || tipo == 2 || tipo == 5) return Existente;
    // A service note the city issued stays as it is too: saved again it
    // would lose the city's number, and the city holds it as issued. One
    // the authority cancelled is a cancelled note, its mark set or not.
    // The save reads the note again, locked, after the questions below:
    // an answer recorded meanwhile keeps it as it is too, and is told.
    switch (notamantida(*gravado, tipo)) {
      case NotaMantida::Nenhuma: break;
      case NotaMantida::Cancelada: return recusa({mensagemnotamantida(NotaMantida::Cancelada, *gravado), Existente});
      case NotaMantida::Respondida:
      case NotaMantida::NfseEmitida: return Gravada;
    }
  }

  // The untaxed nature's questions, asked before anything is written.
  if (!estado.flagsnatureza[0]) {
    s.resposta = qint16(ui::dialogs().msgBox(
        QStringLiteral("Atenção\rO Sistema identificou esta Nota como Não Tributável \rEsta Correto?"),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Confirme")));
    if (s.resposta == ui::vbNo &&
        ui::dialogs().msgBox(QStringLiteral("Deseja Muda-la para Tributável?"), ui::vbYesNo | ui::vbQuestion,
                             QStringLiteral("Confirme")) == ui::vbYes)
      estado.flagsnatureza[0] = true;
    if (!estado.flagsnatureza[0])
      zera({1, 0, 12});
  }

  // The header from the boxes; the boxes keep what the save normalised.
  const auto dinheiro = [this](int i) { return dinheirodacaixa(i); };
  const auto numero = [this](int i) { return m[i]->text().trimmed().isEmpty() ? 0.0 : numerodacaixa(m[i]->text()); };
  const auto vazias = [this](std::initializer_list<int> caixas, bool aparado) {
    for (int i : caixas)
      if ((aparado ? m[i]->text().trimmed() : m[i]->text()).isEmpty()) zera({i});
  };
  for (int k = 0; k < 10; ++k) n.vencimentos[size_t(k)] = datadotexto(texto(70 + k));
  const QString agora = ui::clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  for (int i : {1, 3})
    if (!datahora(texto(i))) escreve(i, agora);
  for (int k = 0; k < 10; ++k) {
    const int dias = diasparcela[size_t(k)];
    n.prazos[size_t(k)] = prazo(texto(dias));
    // The day boxes of instalments 1 and 5 to 10 show the 0 they are saved with.
    if ((k == 0 || k >= 4) && n.prazos[size_t(k)] == 0) escreve(dias, QStringLiteral("0"));
  }
  n.fretepeloemitente = op[2]->isChecked();
  n.cancelada = op[4]->isChecked();
  n.reter = !estado.flagsnatureza[0] || n.cancelada;
  if (tipo == 4) {
    escreve(13, Combo3->currentText().left(1));
    escreve(29, Combo3->currentText().mid(2));
  }
  n.saida = !estado.naturezaentrada;
  for (int k = 0; k < 10; ++k) {
    const QString caixa = c[k + 2]->currentText();
    n.caixas[size_t(k)] = caixa.isEmpty() ? 0 : int(codigodaentrada(caixa));
    const QListWidget* lista = List1[k];
    const QListWidgetItem* escolhida = lista->currentItem();
    n.carteiras[size_t(k)] =
        lista->count() == 0 || !escolhida ? QStringLiteral("0") : QString::number(qint64(codigodaentrada(escolhida->text())));
  }
  const QString cupom = textode(Combo16).trimmed();
  if (const auto r = verificacupom(cupom, textode(Text9), textode(Text10))) return recusa(*r);
  vazias({1, 0, 4, 3, 5, 9}, true);
  vazias({18, 19, 21, 2, 22, 23}, false);
  vazias({24}, true);
  vazias({71, 70, 69, 72}, true);
  if (const auto r = verificaserie(tipo, Combo5->currentText())) return recusa(*r);
  if (tipo == 3 || tipo == 5) vazias({74, 73}, false);

  n.pedido = texto(0);
  n.emissao = *datahora(texto(1));
  n.vendedor = texto(4);
  n.numero = texto(11);
  n.cliente = texto(2);
  n.cfop = texto(13);
  n.natureza = texto(29);
  n.baseicms = dinheiro(1);
  n.valoricms = dinheiro(0);
  n.basesubst = dinheiro(4);
  n.valorsubst = dinheiro(3);
  n.totalprodutos = dinheiro(5);
  n.valoriss = dinheiro(9);
  n.frete = dinheiro(11);
  n.seguro = dinheiro(12);
  n.outras = dinheiro(13);
  n.ipi = dinheiro(14);
  n.totalnota = dinheiro(29);
  n.totaldocumento = totaldodocumento();
  n.totalservicos = dinheiro(10);
  n.transportadora = texto(6);
  n.nometransportadora = l[10]->text();
  n.placa = texto(8);
  n.ufplaca = texto(5);
  for (int k = 0; k < 10; ++k) n.parcelas[size_t(k)] = dinheiro(valorparcela[size_t(k)]);
  n.datasaida = *datahora(texto(3));
  n.quantidade = texto(28);
  n.especie = texto(22);
  n.marca = texto(23);
  n.numeracao = texto(24);
  n.pesobruto = texto(25);
  n.pesoliquido = texto(26);
  n.devolvidas = {NotaDevolvida{texto(27), texto(14), dinheiro(20), datahora(texto(15))},
                  NotaDevolvida{texto(34), texto(36), dinheiro(2), datahora(texto(35))},
                  NotaDevolvida{texto(37), texto(39), dinheiro(22), datahora(texto(38))}};
  n.observacoes = texto(16).replace(QStringLiteral("  "), QStringLiteral(" ")).trimmed();
  n.seupedido = texto(18);
  n.nossopedido = texto(17);
  n.descontonegociado = numero(17);
  n.novos = estado.totalnovos;
  n.descontopecas = dinheiro(24);
  n.descontoservicos = dinheiro(25);
  const bool servicos = tipo == 2 || tipo == 4;
  n.pis = dinheiro(servicos ? 58 : 26);
  n.cofins = dinheiro(servicos ? 59 : 27);
  n.csll = dinheiro(servicos ? 60 : 28);
  n.irrf = dinheiro(servicos ? 61 : 30);
  n.cstpis = cstpis->currentText();
  n.cstipi = cstipi->currentText();

  CabecalhoEletronico& x = n.eletronico;
  x.indFinal = valorinicial(Combo10->currentText(), 1);
  x.indPres = valorinicial(Combo11->currentText(), 1);
  x.indIEDest = Combo12->currentText().left(1);
  x.vICMSDeson = dinheiro(71);
  x.vICMSOp = dinheiro(70);
  x.pDif = numero(69);
  x.vICMSDif = dinheiro(72);
  x.NDI = texto(52);
  x.DDI = datahora(texto(53));
  x.localdesembaraco = texto(54);
  x.ufdesembaraco = texto(55);
  x.datadesembaraco = datahora(texto(56));
  x.codigoexportador = texto(57);
  x.nadi = texto(58);
  x.seqadi = texto(59);
  x.cfabricante = texto(60);
  x.vdescadi = dinheiro(46);
  x.nfref = texto(41);
  x.chareferencia = texto(61);
  x.importacao = Check4->isChecked();
  x.BCII = dinheiro(47);
  x.DII = dinheiro(48);
  x.IOFII = dinheiro(49);
  x.VII = dinheiro(50);
  x.serienfe = Combo5->currentText();
  // The purpose code is the first character of the purpose box.
  x.finalidade = valorinicial(Combo7->currentText(), 1);
  if (exterior) {
    x.tpViaTransp = valorinicial(Combo13->currentText(), 2);
    x.vAFRMM_Opc = dinheiro(68);
    x.tpIntermedio = valorinicial(Combo14->currentText(), 1);
    x.CNPJ_Opc = texto(90);
    x.UFTerceiro_Opc = texto(91);
  }
  if (!cupom.isEmpty()) x.cupom = CupomReferenciado{textode(Combo16).left(2), textode(Text9), textode(Text10)};
  x.vBCUFDest = dinheiro(74);
  x.pICMSUFDest = numero(73);
  if (tipo == 5) {
    for (int i = 0; i < 12; ++i) n.consumidor[size_t(i)] = Text13[i]->text();
    if (const db::Money recebido = dinheirodacaixa(77); recebido > db::Money()) n.recebido = recebido;
  }
  CabecalhoServico& v = n.servico;
  v.issretido = Check3->isChecked();
  v.valorinss = dinheiro(42);
  v.valordeducoes = dinheiro(40);
  v.valorissretido = dinheiro(45);
  v.codigoobra = texto(50);
  v.art = texto(51);
  v.outrasretencoes = dinheiro(41);
  v.descontoincondicionado = dinheiro(43);
  v.descontocondicionado = dinheiro(44);
  v.nfesubstituida = texto(41);
  v.motivosubst = Combo15->currentText().left(20);
  v.serienfse = Combo5->currentText();
  v.Operacao = Combo8->currentText().left(e.provedornfse == 2 ? 5 : 1);
  v.Tributacao = Combo9->currentText().left(1);
  v.zerariss = Check5->isChecked();

  // A note the look-up did not find is new: its number must still be free.
  // A note loaded from its row is written only over that row: changed or
  // deleted on another station since, the user chooses.
  GravacaoCabecalho g;
  if (!common::gravaperguntando(
          notanatela_.forSave(n.numero),
          [&](const std::optional<db::LoadedRow>& lido) {
            // The row saved from (the current one after a Yes) is the
            // note's row as loaded from then on.
            if (lido) notanatela_.loaded(n.numero, *lido);
            g = gravacabecalho(common::bnc(), common::bnc4(), common::bnc6(), n, e, !gravado,
                               int(common::configuracoes().valor(estado.indicedigitos)), lido);
            return g.conflito;
          },
          [&] {
            db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsnotas"));
            rs.close();
            abrenotapornumero(rs, common::bnc(), tipo, n.numero, false);
            Remonta();
          }))
    return Recusada;
  if (g.recusa) return recusa(*g.recusa);
  if (g.mantida != NotaMantida::Nenhuma) return recusa({mensagemnotamantida(g.mantida, g.guardado), Recusada});
  if (!g.gravado) {
    renumera(g.proposta);
    return recusa({numerousado(), Recusada});
  }
  estado.dataultimanota = ui::clock().today();
  // Saved: the next press replaces this note's own header.
  estado.notanova = false;
  notanatela_.loaded(n.numero, g.linha);
  return Gravada;
}

}  // namespace fiscal
