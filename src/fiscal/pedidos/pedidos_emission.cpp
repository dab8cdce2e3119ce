// The OK road of the note form: the setting files of the electronic
// types, the checks of the note, the cancellation marked on the form, the
// printed form's capacity, the header save and its item step, the
// electronic note's generation and sending or the service invoices'
// batch, and the bank slips. Each statement has its number; a failing
// one is told in the "cm_click" box and the road goes on with the next.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTime>

#include "common/dates.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/rpause.h"
#include "common/setting_files.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "fiscal/billing_record.h"
#include "fiscal/emission_record.h"
#include "fiscal/final_items_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/instalments_record.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfse/retorno_lote_record.h"
#include "fiscal/nfse/transmissor_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "fiscal/rps/rps.h"
#include "fiscal/stock_writeoff_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"
#include "registers/nature_record.h"
#include "registers/register_values.h"
#include "sales/commission_record.h"
#include "sales/vendedor_record.h"
#include "security/rights.h"
#include "workshop/order_record.h"

namespace fiscal {
namespace {

// The statement past the last one: a jump there ends the press.
constexpr int FimDaEmissao = 100000;
// The header save: an error inside it ends the press, as a refusal does.
constexpr int PassoGravacao = 1820;

// A note without its quote or client code says which box takes it.
QString semopedido() {
  return common::comcaminho(
      QStringLiteral("Entre o Número do pedido!\rDigite o código do cliente ou o número do orçamento no campo Orçamento."),
      common::caminhos::clientes());
}

db::RecordSet& rsnotas() { return db::sharedRecordSet(QStringLiteral("rsnotas")); }
db::RecordSet& rsclientes() { return db::sharedRecordSet(QStringLiteral("rsclientes")); }

void recusa(const QString& texto) { common::exibemensagem(texto); }

// The platform's box with the exclamation icon and the program's title.
void avisa(const QString& texto) {
  ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
}
bool pergunta(const QString& texto, int padrao) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | padrao, common::shared().titulomsg) == ui::vbYes;
}

bool vazio(const QString& texto) { return texto.trimmed().isEmpty(); }

// Statement `numero` of the road, in its road step numero / 100, which the
// spy notes as it starts.
void passodaemissao(ui::StepRunner& r, QList<int>& passos, int numero, std::function<void()> corpo) {
  r.step(numero, [&passos, numero, corpo = std::move(corpo)] {
    if (passos.isEmpty() || passos.last() != numero / 100) passos << numero / 100;
    corpo();
  });
}

// An authorisation "protocol date time": what follows its first blank (the
// whole text without one) is a date, with a time after it or none.
bool autorizada(const QString& texto) {
  const qsizetype branco = texto.indexOf(u' ');
  const QString resto = branco < 0 ? texto : texto.mid(branco + 1).trimmed();
  const QString dia = resto.section(u' ', 0, 0);
  QString hora = resto.section(u' ', 1).trimmed();
  if (!datadotexto(dia)) return false;
  // A time as the authority stamps it carries its UTC offset.
  static const QRegularExpression fuso(QStringLiteral("[+-]\\d\\d:\\d\\d$"));
  if (hora.size() > 8) hora.remove(fuso);
  return hora.isEmpty() || QTime::fromString(hora, QStringLiteral("H:mm:ss")).isValid() ||
         QTime::fromString(hora, QStringLiteral("H:mm")).isValid();
}

// A failed file write is the road's "Path/File access error".
void exigegravado(bool gravado) {
  if (!gravado) throw platform::NumberedError(75, QStringLiteral("Path/File access error"));
}

// The numeric value of the purpose's first character.
int finalidade(const QComboBox* combo) { return int(company::numeroinicial(combo->currentText().left(1))); }

// The instalments' cash-box messages, instalment 1 to 10.
const char* const MensagensCaixa[] = {
    "Selecione um Caixa para a primeira Parcela por Favor!", "Selecione um Caixa a Segunda Parcela por Favor!",
    "Selecione um Caixa a Terceira parcela por Favor!",      "Selecione um Caixa para a quarta parcela por Favor!",
    "Selecione um Caixa para a Quinta parcela por Favor!",   "Selecione um Caixa para a Sexta Parcela por Favor!",
    "Selecione um Caixa para a Sétima Parcela por Favor!",   "Selecione um Caixa para a Oitava parcela por Favor!",
    "Selecione um Caixa para a Nona parcela por Favor!",     "Selecione um Caixa para a Decima parcela por Favor!"};

}  // namespace

// --- The press ---------------------------------------------------------------------

void pedidos::CM_Click() {
  if (emitindo_) return;
  concluilinha();
  bloqueiaemissao();
  const auto libera = qScopeGuard([this] {
    liberaemissao();
    unsetCursor();
    Timer2->stop();
  });
  passosemissao.clear();
  emissao_ = {};

  ui::StepRunner r;
  const Fim encerra = [&r] { r.jump(FimDaEmissao); };
  passosverificacao(r, encerra);
  passosgravacao(r, encerra);
  r.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2 linha : %3").arg(e.number()).arg(e.description()).arg(passo),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("cm_click"));
    // A save that failed inside saved nothing the later steps could go on with.
    return passo == PassoGravacao ? ui::StepRunner::stop() : ui::StepRunner::next();
  });
}

// Steps 1 to 15: the setting files and every check of the note.
void pedidos::passosverificacao(ui::StepRunner& r, const Fim& encerra) {
  const int modo = common::shared().tiponota;
  const bool eletronica = modo >= 3 && modo <= 5;
  const auto passo = [&r, this](int numero, std::function<void()> corpo) { passodaemissao(r, passosemissao, numero, std::move(corpo)); };
  const auto fim = [encerra](const QString& mensagem) {
    recusa(mensagem);
    encerra();
  };

  // 1. Export name, departure date, UTC offset.
  passo(110, [this] { common::relatorio().nomeexportacao = QStringLiteral("Nf_") + t[11]->text(); });
  passo(120, [this] {
    if (!datadotexto(texto(3))) escreve(3, ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  });
  passo(130, [this] { estado.fusohorario = fusohorario(Option5->isChecked(), common::empresa().cidadeemitente); });
  if (eletronica) {
    // 2, 3. The environment and the series files.
    passo(210, [] { exigegravado(gravaambiente(estadofiscal().pastacertificado, estadofiscal().ambiente)); });
    passo(220, [this] { estado.finalidadenfe = finalidade(Combo7); });
    passo(310, [this, modo] { exigegravado(gravaserie(core::startup().pastadados, modo, Combo5->currentText())); });
  }
  if (modo == 3 || modo == 5) {
    // 4. The import check.
    passo(410, [this] { verificaimportacao(); });
    passo(420, [this] { estado.finalidadenfe = finalidade(Combo7); });
  }
  // 5. The stored row; a new note's emission date.
  passo(510, [this, modo] {
    rsnotas().close();
    abrenotapornumero(rsnotas(), common::bnc(), modo, t[11]->text(), false);
    emissao_.salva = rsnotas().count() > 0;
  });
  passo(520, [this, encerra] {
    if (emissao_.salva) return;
    const std::optional<QDate> emissao = datadotexto(texto(1));
    if (!emissao) {
      avisa(QStringLiteral("Entre uma data Valida!!"));
      encerra();
    } else if (*emissao < estado.dataultimanota) {
      avisa(QStringLiteral("Data de Emissão Inválida (Menor que a data da ultima nota): ") +
            estado.dataultimanota.toString(QStringLiteral("dd/MM/yyyy")));
      encerra();
    }
  });
  // 6. The right to save.
  passo(610, [fim] {
    if (!security::direitos().podegravar) fim(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  });
  if (modo != 5) {
    // 7. The salesman only warns. A code typed short ("1") is the
    // register's five-digit code ("00001") when that one is registered.
    passo(710, [this] {
      std::optional<sales::Vendedor> v;
      if (!vazio(texto(4))) {
        v = sales::levendedor(common::bnc(), texto(4));
        const QString registrado = sales::codigovendedor(texto(4));
        if (!v && registrado != texto(4) && (v = sales::levendedor(common::bnc(), registrado))) escreve(4, registrado);
      }
      if (v)
        l[4]->setText(v->nome);
      else
        recusa(common::comcaminho(
            vazio(texto(4)) ? QStringLiteral("Vendedor Não Cadastrado!!\rDigite o código do vendedor no campo Vendedor.")
                            : QStringLiteral("Vendedor Não Cadastrado!!"),
            common::caminhos::vendedores()));
    });
  }
  // 8. A cash box for each instalment in use, or no receivables.
  passo(810, [this, encerra] {
    if (!texto(41).isEmpty()) return;
    if (!estado.flagsnatureza[1]) {
      for (int i : valorparcela) m[i]->setText(textoparcela(db::Money()));
      return;
    }
    for (int k = 1; k <= 10; ++k) {
      const double dias = registers::numerodotexto(texto(diasparcela[size_t(k - 1)]));
      if ((k == 1 ? dias >= 0 : dias > 0) && c[k + 1]->currentText().isEmpty()) {
        const QString mensagem = QString::fromUtf8(MensagensCaixa[k - 1]);
        recusa(c[k + 1]->count() <= 1
                   ? common::comcaminho(mensagem + QStringLiteral("\rCrie um caixa, com o seu banco."), common::caminhos::caixas())
                   : mensagem);
        mostraaba(2, c[k + 1]);
        encerra();
        return;
      }
    }
  });
  // 9. The note number.
  passo(910, [this, fim] {
    if (vazio(texto(11))) fim(QStringLiteral("Falta o Número da Nota"));
  });
  // 10. The client; for an NF-e its register data and the import data.
  passo(1010, [this] { registers::abrecliente(rsclientes(), common::bnc(), texto(0).left(5)); });
  if (modo == 3) {
    passo(1020, [this, fim] {
      // The quote's client must be registered: a quote code whose client is
      // not, or no code at all, is told in the user's words.
      if (rsclientes().count() == 0) {
        if (vazio(texto(0))) return fim(semopedido());
        return fim(common::comcaminho(QStringLiteral("Cliente Não Cadastrado!"), common::caminhos::clientes()));
      }
      const registers::Cliente cliente = registers::lecliente(rsclientes());
      if (cliente.estado != QLatin1String("EX")) {
        if (vazio(cliente.cgc)) return fim(QStringLiteral("Cliente sem  Cnpj Impossivel continuar!!..."));
        if (!common::configuracoes().ligado(13)) return;
        if (vazio(cliente.cep)) return fim(QStringLiteral("Cliente sem Cep Impossivel continuar!!..."));
        if (vazio(cliente.inscricaoestadual)) fim(QStringLiteral("Cliente sem Inscrição Estadual Impossivel continuar!!..."));
        return;
      }
      if (!Check4->isChecked()) return;
      const std::pair<QString, const char*> importacao[] = {
          {texto(52), "Falta o Número do documento de Importação!!"},
          {texto(53), "Falta a Data do documento de Importação!!"}};
      for (const auto& [valor, mensagem] : importacao)
        if (vazio(valor)) return fim(QString::fromUtf8(mensagem));
      // The amount boxes show 0,00 until something is typed: the customs
      // value is never nothing, while the customs expenses, the import tax
      // and the IOF may be.
      if (ui::amountOf(m[47]->text()).value_or(db::Money()) == db::Money())
        return fim(QStringLiteral("Falta a Base de Calculo do Imposto da importação!!"));
    });
  }
  if (eletronica) {
    // 11. Already cancelled, or already transmitted: its receivables made again.
    // A note stored cancelled is not taken back by the option turned to
    // "Não": it stays cancelled and no receivable is made for it.
    passo(1110, [this, encerra] {
      if (op[4]->isChecked()) {
        if (!vazio(texto(63))) {
          recusa(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
          encerra();
        }
        return;
      }
      if (!emissao_.salva) return;
      // Cancelled at the authority, its mark set or not.
      if (rsnotas()[QStringLiteral("CANCELADA")].toBool() || !vazio(rsnotas()[QStringLiteral("cancelamento")].text())) {
        recusa(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
        encerra();
        return;
      }
      const db::Value protocolo = rsnotas()[QStringLiteral("PROTOCOLO")];
      const QString autorizacao = rsnotas()[QStringLiteral("autorizacao")].text();
      if (protocolo.isNull() || vazio(protocolo.text()) || vazio(autorizacao) || protocolo.text().size() >= autorizacao.size())
        return;
      recusa(QStringLiteral("Nota Fiscal Já foi Transmitida..!!"));
      // A note whose use the authority denied sold nothing: no receivable
      // and no commission, however often it is confirmed again.
      if (!usodenegado(autorizacao) && !estado.naturezaentrada && estadofiscal().ambiente == 1 && estado.flagsnatureza[1]) {
        numeroitem = parcelasemuso();
        refazcontasecomissoes();
      }
      encerra();
    });
  }
  if (modo != 4) {
    // 12. The nature of operation and the carrier.
    passo(1210, [this, encerra] {
      if (!texto(13).isEmpty()) return;
      recusa(common::comcaminho(QStringLiteral("O Campo Natureza da Operação Esta Vázio!"), common::caminhos::naturezas()));
      t[13]->setFocus();
      encerra();
    });
    passo(1220, [this, fim] {
      if (!texto(29).isEmpty()) return;
      escreve(13, QString());
      fim(common::comcaminho(QStringLiteral("Por Favor Selecione Uma Natureza de Operação na Lista!"), common::caminhos::naturezas()));
    });
    passo(1230, [this, encerra] {
      if (!vazio(texto(6))) return;
      recusa(common::comcaminho(QStringLiteral("Falta o Número da Transportadora\rA entrega pela própria empresa também é uma transportadora (\"NOSSO CARRO\")."),
                        common::caminhos::transportadoras()));
      mostraaba(1, t[6]);
      encerra();
    });
  }
  // 13. The cancellation marked on the form: its receivables and the
  // worklist row go once the save has carried it out (passosgravacao).
  passo(1310, [this, modo, fim] {
    if (!op[4]->isChecked() || !emissao_.salva) return;
    const QVariant cancelada = rsnotas().value(QStringLiteral("Cancelada"));
    if (!cancelada.isNull() && !cancelada.toBool()) {
      if (!pergunta(QStringLiteral("Esta Nota Esta Realmente Cancelada?"), ui::vbDefaultButton1)) {
        op[5]->setChecked(true);
        return;
      }
      if (modo == 3 && Text1->text().trimmed().size() < 15)
        return fim(QStringLiteral("Entre o motivo do Cancelamento com no minimo 15 digitos!"));
    }
    emissao_.cancelar = true;
  });
  if (modo != 5) {
    // 14. The quote number.
    passo(1410, [this, fim] {
      if (texto(0).isEmpty()) fim(semopedido());
    });
  }
  // 15. The items.
  passo(1510, [this, fim] {
    if (Combo7->currentText() != NotaComplementar && Movimentos->recordset().count() == 0)
      fim(QStringLiteral("Esta nota não tem itens!") + QChar(13) + QStringLiteral("digite pelo menos 1 item para continuar!"));
  });
}

// Steps 16 to 22: capacity, confirmation, NCM, the save and its item
// step, the electronic note or the batch, the bank slips.
void pedidos::passosgravacao(ui::StepRunner& r, const Fim& encerra) {
  const int modo = common::shared().tiponota;
  const auto passo = [&r, this](int numero, std::function<void()> corpo) { passodaemissao(r, passosemissao, numero, std::move(corpo)); };
  const auto fim = [encerra](const QString& mensagem) {
    recusa(mensagem);
    encerra();
  };
  const db::SqlCondition filtro = filtroempresa(common::empresa());

  if (modo == 1 || modo == 2) {
    // 16. The printed form's capacity, then the confirmation.
    passo(1610, [this] { Movimentos->recordset().moveFirst(); });
    passo(1620, [this, encerra] {
      if (excedentes(false, int(common::configuracoes().valor(38)))) encerra();
    });
    passo(1630, [this, encerra] {
      if (excedentes(true, int(common::configuracoes().valor(37)))) encerra();
    });
    passo(1660, [encerra] {
      if (!pergunta(QStringLiteral("Confirma os Dados da Nota?") + QChar(13) +
                        QStringLiteral("SE CONFIRMADOS A NOTA NÃO PODERÁ SER ALTERADA"),
                    ui::vbDefaultButton1))
        encerra();
    });
  }
  if (modo == 3 || modo == 5) {
    // 17. The NCM of every item.
    passo(1710, [this, modo, filtro, fim] {
      if (itemsemncm(common::bnc1(), texto(11), modo, filtro))
        fim(QStringLiteral("Existem produtos Sem o Ncm Isso impossibilita Salvar a nota!") + QChar(13) +
            QStringLiteral(" O CAMPO NCM É OBRIGATORIO"));
    });
  }
  // 18. The save: first the note's new-product total for its commission,
  // from its lines as they now are. A refused save (0, 1) ends the press
  // before anything else is written.
  passo(1805, [this] {
    estado.totalnovos = db::Money();
    Movimentos->refresh();
    db::RecordSet& rs = Movimentos->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (rs[QStringLiteral("CODIGO DO PRODUTO")].text().size() == 5) novoss();
  });
  passo(1810, [this] { estado.finalidadenfe = finalidade(Combo7); });
  passo(PassoGravacao, [this, encerra] {
    emissao_.resultado = salvacabecalho ? salvacabecalho() : Gravanotatemp();
    if (emissao_.resultado == 0 || emissao_.resultado == 1) encerra();
  });
  passo(1830, [this] { concluicancelamento(emissao_.resultado, emissao_.cancelar); });
  passo(1840, [this, encerra] {
    if (!baixaestoquenota()) encerra();
  });
  passo(1850, [this] {
    if (emissao_.resultado != 5) workshop::marcanotasaida(common::bnc4(), texto(0), texto(11), ui::clock().today());
  });
  passo(1860, [this] { setCursor(Qt::WaitCursor); });
  passo(1870, [this, encerra] {
    if (!passositens(emissao_.resultado)) encerra();
  });

  if (modo == 3 || modo == 5) {
    // 19. The electronic note: generated, its stored row, the certificate, sent, authorised.
    passo(1910, [this, corredor = &r] {
      if (autorizada(texto(46))) corredor->jump(2210);
    });
    passo(1920, [this] { Timer2->start(); });
    passo(1930, [this, fim] {
      if (geraxmlnfe(texto(11)) != 1) fim(QStringLiteral("Arquivo não Foi gerado Corretamente!!"));
    });
    passo(1940, [this, modo, filtro, fim] {
      if (!notaeletronicasalva(common::bnc(), modo, texto(11), filtro)) fim(QStringLiteral("Esta nota Não esta Salva!!"));
    });
    passo(1950, [this, encerra] {
      escreve(43, escolhecertificado());
      if (!estado.certificadook) encerra();
    });
    passo(1960, [this] {
      core::startup().certificadoescolhido = true;
      Timer2->start();
      vbact->show();
    });
    passo(1970, [this] {
      estado.falhaenvionfe = 0;
      assinaenvianfe();
    });
    passo(1980, [this, encerra] {
      if (estado.falhaenvionfe == 0) return;
      vbact->hide();
      encerra();
    });
    // A synchronous answer carried the verdict: no receipt to wait for.
    passo(1990, [this, corredor = &r] {
      if (estado.respostasincrona) return corredor->jump(2210);
      common::aguarda(13000);
    });
    passo(1995, [this] { bautoriza(); });
  }
  if (modo == 4) {
    // 20. A service invoice carries no product lines; 21. the batch.
    passo(2010, [this, encerra] {
      if (excedentes(false, 0)) encerra();
    });
    // 21. The batch: a DSF city's limit, the RPS record, the saved note and
    // the certificate, the conversion, then the city's service directly or
    // the outside transmitter's exchange.
    passo(2101, [this, encerra] {
      if (common::empresa().provedornfse == 1 && limitedsf()) encerra();
    });
    // The company's notes go through the national issuer: the DPS in place
    // of the city's batch.
    passo(2105, [this, corredor = &r, encerra] {
      if (common::empresa().destinonfse == common::NfseDestino::Prefeitura) return;
      emitenfsenacional();
      if (estado.falhaenvionfe == 0) return corredor->jump(2210);
      encerra();
    });
    passo(2110, [this, encerra] {
      Timer2->start();
      if (!gerarps()) encerra();
    });
    passo(2120, [this, filtro, encerra] {
      if (notaeletronicasalva(common::bnc(), 4, texto(11), filtro)) return;
      recusa(QStringLiteral("Esta nota Não esta Salva!!"));
      habilitaenviarrps(true);
      encerra();
    });
    passo(2130, [this, encerra] {
      escreve(43, escolhecertificado());
      if (!estado.certificadook) {
        unsetCursor();
        habilitaenviarrps(true);
        return encerra();
      }
      core::startup().certificadoescolhido = true;
    });
    passo(2140, [this, encerra] {
      Timer2->start();
      vbact->show();
      if (converterps() == true) return;
      habilitaenviarrps(true);
      vbact->hide();
      encerra();
    });
    passo(2150, [this, corredor = &r, encerra] {
      estado.falhaenvionfe = 0;
      if (!common::configuracoes().pastauninfe.isEmpty()) return;
      enviarloterps();
      vbact->hide();
      if (estado.falhaenvionfe == 0) return corredor->jump(2210);
      habilitaenviarrps(true);
      encerra();
    });
    passo(2160, [this, encerra] {
      retornodotransmissor();
      encerra();
    });
  }
  // 22. The bank slips; the pointer and Timer2 return to rest as every
  // press ends.
  passo(2210, [this] { registraboletos(texto(11)); });
}

bool pedidos::excedentes(bool servico, int capacidade) {
  const common::Shared& s = common::shared();
  const QString numero = t[11]->text();
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  const int excesso = contaitens(common::bnc1(), numero, s.tiponota, servico, filtro) - capacidade;
  if (excesso <= 0) return false;
  const QString n = QString::number(excesso);
  QString mensagem =
      servico ? QStringLiteral("Existem Mais Serviços Nesta Nota do que o Formulário Comporta!(") + QString::number(capacidade) +
                    QStringLiteral(")") + QChar(13) + QStringLiteral("Retorne e Retire (") + n +
                    QStringLiteral(") Serviços Para Continuar!")
              : QStringLiteral("Existem Mais Produtos Nesta Nota do que o Formulário Comporta!") + QChar(13) +
                    QStringLiteral("Retorne e Retire (") + n + QStringLiteral(") Produtos Para Continuar!");
  // The printed notes' capacity is a setting; a service invoice holds no product at all.
  if (s.tiponota != 4)
    mensagem = common::comcaminho(mensagem, servico ? common::caminhos::linhasservicos() : common::caminhos::linhasprodutos());
  recusa(mensagem);
  const QString questao = QStringLiteral("Deseja retirar automaticamente os (") + n +
                          (servico ? QStringLiteral(") Serviços?") : QStringLiteral(") Produtos ?"));
  if (!pergunta(questao, ui::vbDefaultButton2)) return true;
  if (s.tiponota == 4)
    apagaprodutos(common::bnc1(), numero, s.tiponota, filtro);
  else
    retiraexcedentes(common::bnc1(), numero, s.tiponota, servico, excesso, filtro);
  Movimentos->refresh();
  common::shared().etapa = 2;
  Timer1_Timer();
  return true;
}

bool pedidos::passositens(int resultado) {
  switch (resultado) {
    case 0:
    case 1:
      return false;
    case 2:
    case 3:
      gravaitensnota(resultado - 1);
      return true;
    case 4:
      // A service invoice whose cancellation waits for the city sends
      // nothing again.
      gravaitensnota(3);
      return common::shared().tiponota != 4;
    case 5:
      apagaconta(10, true);
      return false;
    default:
      return true;
  }
}

void pedidos::concluicancelamento(int resultado, bool marcada) {
  const int modo = common::shared().tiponota;
  const bool impressa = modo == 1 || modo == 2;
  if (marcada && resultado == 4) {
    op[5]->setChecked(true);
    QString mensagem = QStringLiteral("Esta nota não foi cancelada: ela e suas contas a receber continuam como estavam.");
    if (modo == 4)
      mensagem += QChar(13) + QStringLiteral("Uma NFS-e já emitida pela prefeitura se cancela no botão \"Cancelar NFSe\".");
    recusa(mensagem);
    return;
  }
  if (!marcada || !(resultado == 5 || (resultado == 3 && impressa))) return;
  if (resultado == 3) apagaconta(10, true);
  baixanotaafazer(common::bnc7(), texto(0));
}

int pedidos::parcelasemuso() const {
  int n = registers::numerodotexto(texto(diasparcela[0])) >= 0 ? 1 : 0;
  for (size_t k = 1; k < diasparcela.size(); ++k)
    if (registers::numerodotexto(texto(diasparcela[k])) > 0) ++n;
  return n;
}

// --- The "Cancelada" options ----------------------------------------------------------

void pedidos::op_Click(int Index) {
  const bool servico = common::shared().tiponota == 4;
  if (Index != 4) {
    if (servico) habilitaenviarrps(true);
    return;
  }
  if (servico) {
    habilitaenviarrps(false);
    CAncelarnf->setEnabled(op[4]->isChecked());
  } else if (op[4]->isChecked()) {
    Text1->setFocus();
  }
}

// --- The lock of the road ------------------------------------------------------------

void pedidos::bloqueiaemissao() {
  emitindo_ = true;
  for (QWidget* w : {static_cast<QWidget*>(CM), static_cast<QWidget*>(CommandXPFree10)}) {
    botoesbloqueados_.emplace_back(w, w->isEnabled());
    w->setEnabled(false);
  }
  for (QAction* a : {salvarnt, novant, cce, pegcan, nduloo, sai}) {
    menusbloqueados_.emplace_back(a, a->isEnabled());
    a->setEnabled(false);
  }
}

void pedidos::liberaemissao() {
  for (const auto& [w, habilitado] : botoesbloqueados_) w->setEnabled(habilitado);
  for (const auto& [a, habilitado] : menusbloqueados_) a->setEnabled(habilitado);
  botoesbloqueados_.clear();
  menusbloqueados_.clear();
  emitindo_ = false;
}

void pedidos::habilitaenviarrps(bool sim) {
  for (auto& [w, habilitado] : botoesbloqueados_)
    if (w == CommandXPFree10) {
      habilitado = sim;
      return;
    }
  CommandXPFree10->setEnabled(sim);
}

// --- Stand-ins of the road -------------------------------------------------------------

bool pedidos::baixaestoquenota() {
  chama(QStringLiteral("baixaestoquenota"));
  // 70. The pointer returns to the arrow.
  unsetCursor();
  PedidoDeBaixa p;
  p.baixartodos = common::configuracoes().ligado(50);
  p.entrada = estado.naturezaentrada;
  // A note stored cancelled stays so whatever the option shows: it writes
  // nothing off again.
  p.cancelada = op[4]->isChecked();
  if (!p.cancelada)
    if (const std::optional<CabecalhoGravado> g = lecabecalho(common::bnc(), common::shared().tiponota, texto(11), common::empresa()))
      p.cancelada = g->cancelada;
  p.numero = texto(11);
  p.tiponota = common::shared().tiponota;
  p.cnpjempresa = common::empresa().cnpjempresa;
  p.agora = ui::clock().now();
  if (!p.entrada && !p.cancelada) {
    // 100. The note's working lines as the form holds them.
    db::RecordSet& rs = Movimentos->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      p.linhas.push_back({rs[QStringLiteral("id")].toInt(), rs[QStringLiteral("NUMERO NOTA")].text(),
                          rs[QStringLiteral("CODIGO DO PRODUTO")].text(), rs[QStringLiteral("LOTE")].text(),
                          rs[QStringLiteral("QUANTIDADE")].toDouble(), rs[QStringLiteral("CODIGO PEDIDO")].text()});
    // The header save left the note's client in rsclientes.
    const db::RecordSet& c = rsclientes();
    if (c.isOpen() && c.count() > 0 && !c.eof() && !c.bof()) p.nomedestino = c[QStringLiteral("CLIENTE")].text();
  }
  const BaixaDaNota r = fiscal::baixaestoquenota(common::bnc(), common::bnc1(), p);
  const QString impossivel = QStringLiteral(" Impossivel Baixar Este Produto!!");
  switch (r.resultado) {
    case BaixaDaNota::Baixada:
      // The written-off marks as the item copies read them.
      if (r.linhas > 0) Movimentos->refresh();
      return true;
    case BaixaDaNota::Dispensada:
      return true;
    case BaixaDaNota::LotesInsuficientes:
      avisa(QStringLiteral("O Total do Lotes  é inferior a quantidade que esta Sendo Baixada do produto: ") + r.produto +
            impossivel);
      break;
    case BaixaDaNota::SemEstoque:
      avisa(QStringLiteral("O Total Em Estoque é inferior a quantidade que esta Sendo Baixada do produto: ") + r.produto +
            impossivel);
      break;
    case BaixaDaNota::Falha:
      // A conflict with another station, or a lost connection, says what
      // happened in its own words; any other failure names its step.
      ui::dialogs().msgBox(db::isToldAsItStands(r.erro, r.texto)
                               ? r.texto
                               : QStringLiteral("Erro: %1 na linha..: %2 - %3").arg(r.erro).arg(r.passo).arg(r.texto),
                           ui::vbOKOnly, QString());
      break;
  }
  unsetCursor();
  return false;
}

namespace {

// A failing statement of the items step: told, and the next one runs.
ui::StepRunner::Decision falhaitens(int, const platform::NumberedError& e) {
  ui::dialogs().msgBox(QStringLiteral("1 - Erro Número %1 : %2 na linha: 0").arg(e.number()).arg(e.description()),
                       ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Errgrav"));
  return ui::StepRunner::next();
}

// The item of the service list chosen in Combo1: its code, the text up to
// the first blank (the whole text without one).
QString itemdalista(const QString& texto) {
  const qsizetype branco = texto.indexOf(u' ');
  return (branco < 0 ? texto : texto.left(branco)).trimmed();
}

// The note on the form as its commission calculation reads it.
sales::NotaComissao notacomissao(const pedidos& f) {
  sales::NotaComissao n;
  n.orcamento = f.texto(0);
  n.emissao = f.texto(1);
  n.cliente = f.texto(2);
  n.vendedor = f.texto(4);
  n.numero = f.texto(11);
  n.nomecliente = f.l[5]->text();
  n.produtos = f.m[5]->text();
  n.iss = f.m[9]->text();
  n.servicos = f.m[10]->text();
  n.desconto = f.m[17]->text();
  n.cancelada = f.op[4]->isChecked();
  for (size_t k = 0; k < pedidos::diasparcela.size(); ++k) {
    n.dias[k] = f.texto(pedidos::diasparcela[k]);
    n.parcelas[k] = f.m[pedidos::valorparcela[k]]->text();
  }
  n.naturezaentrada = f.estado.naturezaentrada;
  n.criareceber = f.estado.flagsnatureza[1];
  n.indicedigitos = f.estado.indicedigitos;
  n.totalnovos = f.estado.totalnovos;
  n.tiponota = common::shared().tiponota;
  return n;
}

}  // namespace

void pedidos::calculacomissoes() {
  chama(QStringLiteral("calculacomissaonota"));
  sales::NotaComissao n = notacomissao(*this);
  sales::TrabalhoComissao w;
  sales::calculacomissaonota(n, w);
  if (m[17]->text().isEmpty()) m[17]->setText(n.desconto);
  if (!n.nomevendedor.isEmpty()) l[4]->setText(n.nomevendedor);
  comissoesnota = w.comissoes;
}

void pedidos::refazcontasecomissoes() {
  refazcontas(common::bnc(), [this] { apagaconta(numeroitem); },
              [this] {
                calculacomissoes();
                geracontasreceber(numeroitem);
              });
}

void pedidos::gravaitensnota(int modo) {
  chama(QStringLiteral("gravaitensnota %1").arg(modo));
  const common::Shared& s = common::shared();
  const common::IssuingCompany& e = common::empresa();
  ui::StepRunner r;
  if (modo == 1) {
    r.step(10, [this] { marcaclienteativo(common::bnc(), texto(2), ui::clock().today()); });
    // The final rows: all of them replaced, or none.
    r.step(20, [this, &s, &e] {
      ItensFinais n;
      n.numero = texto(11);
      n.tiponota = s.tiponota;
      n.variasempresas = e.numeroempresas > 1;
      n.cnpjempresa = e.cnpjempresa;
      n.provedornfse = e.provedornfse;
      if (s.tiponota == 4 && n.provedornfse != 1) {
        n.descricao = texto(49);
        n.pedido = texto(0);
        n.aliquotaiss = numerorequerido(m[8]->text());
        n.itemlista = itemdalista(Combo1->currentText());
      }
      if (const ItensGravados g = gravaitensfinais(common::bnc(), n); g != ItensGravados::Gravados) recusa(mensagemitens(g));
    });
  }
  std::optional<registers::Natureza> natureza;
  if (modo >= 1 && modo <= 3) {
    // The nature: a null taxable flag is taxed, a null entry flag no entry;
    // a null receivables flag is an error and keeps the flag it had.
    r.step(30, [this, &natureza] { natureza = registers::lenatureza(common::bnc(), texto(13)); });
    r.step(40, [this, &natureza] {
      if (natureza) estado.flagsnatureza[0] = natureza->tributavel.value_or(true);
    });
    r.step(50, [this, &natureza] {
      if (!natureza) return;
      if (!natureza->lancarcontas) throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo"));
      estado.flagsnatureza[1] = *natureza->lancarcontas;
    });
    r.step(60, [this, &natureza] {
      if (natureza) estado.naturezaentrada = natureza->entrada.value_or(false);
    });
    // The commissions come from the final rows, and the receivables made
    // again carry them: the old receivables and their commission entries
    // go first, then the commissions are computed, then the receivables
    // are written, as one transaction. An entry nature, or No to the
    // homologation question, gets its commissions alone.
    r.step(70, [this, modo] {
      if (modo == 3 || !estado.flagsnatureza[1]) return;
      bool receber = !estado.naturezaentrada;
      if (receber) {
        numeroitem = parcelasemuso();
        if (estadofiscal().ambiente == 2)
          receber =
              ui::dialogs().msgBox(QStringLiteral("Voce esta em ambiente de Homologação deseja Gravar o contas a receber?? "
                                                  "se Você gravar tera que exclui-las manualmente!!"),
                                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) != ui::vbNo;
      }
      if (!receber) return calculacomissoes();
      refazcontasecomissoes();
    });
  }
  r.run(falhaitens);
  imprimenotaagora();
}

void pedidos::imprimenotaagora() {
  chama(QStringLiteral("imprimenotaagora"));
  if (passoimpressao) return passoimpressao();
  constexpr int Fim = 1000;
  const int modo = common::shared().tiponota;
  const bool impressa = modo == 1 || modo == 2;
  // Held from the preparation to the end of the print.
  std::optional<db::StagingLock> trava;
  bool imprimir = !impressa;
  bool preparada = false;
  ui::StepRunner r;
  r.step(30, [&] { imprimir = imprimir || pergunta(QStringLiteral("Imprimir esta Nota Agora?"), ui::vbDefaultButton2); })
      .step(40,
            [&] {
              if (imprimir) return;
              unsetCursor();
              r.jump(Fim);
            })
      .step(80, [&] { preparada = Prepararnota(trava); })
      .step(90,
            [&] {
              if (!impressa || !preparada) r.jump(Fim);
            })
      .step(100, [] { common::limparelatorio(); })
      .step(110,
            [modo] {
              common::ReportRequest& rel = common::relatorio();
              rel.titulorelatorio = QStringLiteral("Nota Fiscal");
              rel.nomerelatorio = modo == 1 ? QStringLiteral("nota") : QStringLiteral("nota1");
            })
      .step(180, [] { core::imprimerelatorio(); })
      .step(Fim, [] {});
  r.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha: %2 - %3").arg(e.number()).arg(passo).arg(platform::errorText(e)),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("imprerr"));
    // A failed No branch ends the step, and a failed preparation prints nothing.
    if (passo == 40 || passo == 80) return ui::StepRunner::goTo(Fim);
    return passo == 180 ? ui::StepRunner::stop() : ui::StepRunner::next();
  });
}

int pedidos::geraxmlnfe(const QString& numero) {
  chama(QStringLiteral("geraxmlnfe ") + numero);
  const auto dinheiro = [this](int i) { return dinheirodacaixa(i); };
  if (estado.fusohorario.isEmpty())
    estado.fusohorario = fusohorario(Option5->isChecked(), common::empresa().cidadeemitente);
  EscolhasNfe e;
  e.ambiente = estadofiscal().ambiente;
  e.fusohorario = estado.fusohorario;
  e.finalidade = Combo7->currentText();
  e.deducoes = dinheiro(40);
  e.outrasretencoes = dinheiro(41);
  e.descontoincondicionado = dinheiro(43);
  e.descontocondicionado = dinheiro(44);
  e.issretido = dinheiro(45);
  e.codigo = texto(0);
  // The NFC-e's consultation addresses of the environment, where the
  // installation keeps its own in the certificate folder.
  const QString pasta = estadofiscal().pastacertificado;
  e.urlqrcodenfce = common::learquivoconfig(pasta, QStringLiteral("qrcodenfce%1.txt").arg(e.ambiente)).value_or(QString());
  e.urlchavenfce = common::learquivoconfig(pasta, QStringLiteral("consultanfce%1.txt").arg(e.ambiente)).value_or(QString());
  const int tipo = common::shared().tiponota;
  const GeracaoNfe g = geradornfe ? geradornfe(tipo, numero, e)
                                  : fiscal::geraxmlnfe(common::bnc(), tipo, numero, e, estadofiscal().pastanfe);
  common::mostraavisos(g.avisos);
  if (g.resultado != 1) return g.resultado.value_or(-1);
  escreve(44, g.chave);
  Check1[0]->setChecked(true);
  estado.arquivoxml = g.arquivo;
  return 1;
}

void pedidos::geranf_Click() {
  if (common::shared().tiponota != 3) return;
  if (geraxmlnfe(texto(11)) != 1) {
    common::exibemensagem(QStringLiteral("Arquivo não Foi gerado Corretamente!!"), ui::vbExclamation);
    unsetCursor();
  }
}

bool pedidos::limitedsf() {
  constexpr int Capacidade = 25;
  const QString numero = texto(11);
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  const int excesso = contaitens(common::bnc1(), numero, 4, true, filtro) - Capacidade;
  if (excesso <= 0) return false;
  const QString n = QString::number(excesso);
  recusa(QStringLiteral("Existem Mais Serviços Nesta Nota do que o XML Comporta!( 25 )") + QChar(13) +
         QStringLiteral("Retorne e Retire ( ") + n + QStringLiteral(") Serviços Para Continuar!"));
  if (!pergunta(QStringLiteral("Deseja retirar automaticamente os (") + n + QStringLiteral(" ) Serviços?"), ui::vbDefaultButton2)) {
    unsetCursor();
    return true;
  }
  retiraexcedentes(common::bnc1(), numero, 4, true, excesso, filtro);
  Movimentos->refresh();
  common::shared().etapa = 2;
  Timer1_Timer();
  return true;
}

void pedidos::retornodotransmissor() {
  const QString lote = QFileInfo(estado.arquivoxml).fileName();
  const qsizetype envio = lote.indexOf(QStringLiteral("-env"));
  const QString nome = (envio < 0 ? lote : lote.left(envio)) + QStringLiteral("-ret-loterps.xml");
  const QString caminho = QDir(estadofiscal().pastaretornonfse).filePath(nome);
  estado.arquivoxml = caminho;
  const std::optional<QByteArray> lido = aguardaretorno(caminho, esperadotransmissor());
  unsetCursor();
  if (!lido) {
    recusa(QStringLiteral("Arquivo de Retorno Não encontrado.") + QChar(13) + QStringLiteral("Tente mais tarde!!"));
    return;
  }
  common::shared().caminhoarquivo = caminho;
  const QString xml = QString::fromUtf8(*lido);
  const QString municipio = cbws->currentText().section(u'-', 0, 0).trimmed();
  const RetornoLote r = leretornolote(common::bnc(), xml, common::empresa().provedornfse, municipio);
  switch (r.tipo) {
    case RetornoLote::Aceito:
      escreve(81, r.data);
      escreve(82, r.protocolo);
      gravaretornolote(common::bnc(), common::bnc7(), texto(11), filtroempresa(common::empresa()), r.protocolo,
                       common::readDayMonthYear(r.data.left(19)), texto(0));
      habilitaenviarrps(false);
      vbact->hide();
      return;
    case RetornoLote::ErroListado:
      recusa(r.mensagem);
      return;
    case RetornoLote::Verifique:
      ui::dialogs().msgBox(QStringLiteral("Verifique o arquivo de retorno!!"), ui::vbExclamation | ui::vbOKOnly,
                           common::shared().titulomsg);
      return;
    case RetornoLote::ErroCidade:
      ui::dialogs().msgBox(r.mensagem, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
      break;
    case RetornoLote::ErroRecepcao:
      recusa(QStringLiteral("Houve erro na recepção do Lote Verifique o XML de retorno!!"));
      break;
    case RetornoLote::NaoReconhecido:
      break;
  }
  habilitaenviarrps(true);
  vbact->hide();
}

bool pedidos::gerarps() {
  const EntradaRps entrada{texto(11), texto(0), common::shared().tiponota, estadofiscal().pastanfse, cbws->currentText()};
  const int provedor = common::empresa().provedornfse;
  LoteRps lote;
  try {
    lote = geradorrps ? geradorrps(provedor, entrada) : geralote(common::bnc(), provedor, entrada);
    common::mostraavisos(lote.avisos);
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2 linha : %3").arg(e.number()).arg(e.description()).arg(2110),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("cm_click"));
  }
  if (!lote.gerado) {
    unsetCursor();
    habilitaenviarrps(true);
    return false;
  }
  Check1[0]->setChecked(true);
  if (lote.desabilitaenvio) habilitaenviarrps(false);
  return true;
}

}  // namespace fiscal
