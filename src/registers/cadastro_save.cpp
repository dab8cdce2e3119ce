// The client register: saving the client on the screen.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <iterator>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "registers/cadastro.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// Compared letter for letter with the country box in colunasdasalva, so it must equal the entry as
// the box shows it.
const QString kBrasil = QStringLiteral("1058 - BRASIL");

using common::bnc;

// A box's text as the column gets it: an empty box writes an empty text, never null.
QVariant textodacaixa(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// A date box: its date when it holds one, else the fallback.
QVariant datadacaixa(const QString& s, const QVariant& senao) {
  // Text that does not read as a date gives the fallback and no error, so the caller decides what
  // a bad date means.
  const auto d = common::readDayMonthYear(s);
  return d ? QVariant(d->date()) : senao;
}

}  // namespace

// Checks the address, saves, then settles the lists and the focus. salvar returns nothing;
// obrigatorio_ is how it reports an empty required field.
void cadastro::salva_Click() {
  // A state and a city without a municipality code are refused; with either of the two blank, the
  // code is not asked for.
  if (!t[6]->text().isEmpty() && !t[7]->text().isEmpty() && t[10]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("O Código do Municipio Não Foi Selecionado Impossivel Salvar"));
    return;
  }
  if (t[16]->text().trimmed().isEmpty()) {
    // Fills in S/N but still stops, so the user sees it; a second click then passes this check.
    t[16]->setText(QStringLiteral("S/N"));
    common::exibemensagem(QStringLiteral("O Número do Endereço Não Foi digitado Caso não tenha Coloque S/N"));
    return;
  }
  // Cleared on each click, or an earlier refusal would keep the focus from moving after a good
  // save.
  obrigatorio_ = false;
  salvar();
  // Read again after the save because salvar may have changed the code in t[0], by zero-filling or
  // by numbering a new client.
  try {
    carregatelefones();
    carregaemails();
  } catch (const std::exception&) {
    // The lists keep what they showed.
  }
  if (obrigatorio_) return;  // the focus stays on the field to fill
  if (t[0]->isEnabled())
    t[0]->setFocus();
  else if (t[1]->isEnabled())
    t[1]->setFocus();
}

// Collects the columns to write, in order, without touching the database. It is not a pure read of
// the form: it may fill the country box and show a message.
void cadastro::colunasdasalva(GravacaoCliente& g) {
  // Every column carries a step number on the same scale as passo in salvar, besides its name and
  // value.
  auto col = [&g](int passo, const char* nome, const QVariant& valor) {
    g.colunas.push_back({passo, QString::fromUtf8(nome), valor});
  };
  auto caixa = [&](int passo, const char* nome, int i) { col(passo, nome, textodacaixa(texto(i))); };
  col(1220, "SENHAVELMORA", textodacaixa(Text2->text()));
  col(1230, "USUARIOVELMORA", textodacaixa(Text1->text()));
  col(1240, "EMPRESAVELMORA", textodacaixa(Text3->text()));
  caixa(1250, "CLIENTE", 1);
  caixa(1260, "ATIVO", 2);
  col(1270, "CODIGO ANTIGO", textodacaixa(Combo1->currentText()));
  caixa(1280, "RESPONSAVEL", 3);
  caixa(1290, "ENDEREÇO", 4);
  caixa(1300, "BAIRRO", 5);
  // Must come before the country test and the "pais" column below: a blank country counts as
  // Brazil, and without this the CGC and INCESTAT would be saved empty.
  if (Combo2->currentText().trimmed().isEmpty()) Combo2->setEditText(kBrasil);
  caixa(1320, "ESTADO", 7);
  caixa(1330, "cidade", 6);
  caixa(1340, "CEP", 8);
  caixa(1350, "DDD 1", 27);
  caixa(1360, "TELEFONE 1", 9);
  caixa(1370, "RAMAL", 22);
  col(1380, "web", false);
  col(1390, "FONTE", textodacaixa(C->currentText()));
  col(1400, "VELMORArestrito", Check3->isChecked());
  caixa(1410, "ANIVERSARIO RESPONSAVEL", 11);
  // For another country both tax columns are written as empty text, whatever the boxes hold; the
  // boxes themselves are not cleared.
  if (Combo2->currentText() == kBrasil) {
    caixa(1470, "CGC", 12);
    caixa(1480, "INCESTAT", 13);
  } else {
    common::exibemensagem(QStringLiteral("Pais que não Seja 1058 - BRASIL (veja o traço), Não Tem Cnpj"));
    col(1440, "CGC", QStringLiteral(""));
    col(1450, "INCESTAT", QStringLiteral(""));
  }
  // An unreadable update date becomes today, unlike the opening and search dates further down,
  // which become null.
  col(1500, "DATA ATUALIZACÃO", datadacaixa(texto(14), ui::clock().today()));
  caixa(1510, "MES ORCAMENTO", 15);
  caixa(1520, "codigo municipio", 10);
  caixa(1530, "numero", 16);
  // Only the first five characters are stored: "00012 - X" is saved as "00012".
  col(1540, "vendedor", textodacaixa(c1->currentText().left(5)));
  col(1550, "PRAZO DE PAGAMENTO", numerodotexto(M[29]->text()));
  col(1560, "PRAZO DE PAGAMENTO 1", numerodotexto(M[30]->text()));
  col(1570, "PRAZO DE PAGAMENTO 2", numerodotexto(M[31]->text()));
  // Read once and used twice, for the column and for the "DESCONTO ANOTADO" mark: 5 stores 5 and
  // true, 0 stores 0 and false.
  const double desconto = numerodotexto(M[25]->text());
  col(1580, "desconto", desconto);
  caixa(1590, "RAMO ATIVIDADE", 17);
  caixa(1600, "obs", 18);
  caixa(1610, "ULTIMO ORÇAMENTO", 31);
  caixa(1620, "ENDEREÇO E MAIL", 51);
  caixa(1630, "ENDERECO DE COBRANÇA", 19);
  caixa(1640, "BAIRRO DE COBRANCA", 43);
  caixa(1650, "CIDADE DE COBRANCA", 44);
  caixa(1660, "ESTADO DE COBRANCA", 45);
  caixa(1670, "CEP DE COBRANÇA", 34);
  caixa(1680, "PAGINA DO GUIA DE COBRANÇA", 35);
  caixa(1690, "ENDERECO DE ENTREGA", 42);
  caixa(1700, "BAIRRO DE ENTREGA", 36);
  caixa(1710, "CIDADE DE ENTREGA", 37);
  caixa(1720, "ESTADO DE ENTREGA", 38);
  caixa(1730, "CEP DE ENTREGA", 39);
  caixa(1740, "PAGINA DO GUIA DE ENTREGA", 40);
  caixa(1750, "PAGINA DO GUIA DO ENDERECO", 41);
  caixa(1760, "CONTRATO", 46);
  caixa(1770, "complemento", 20);
  caixa(1780, "cnpj fat", 57);
  caixa(1790, "Insc Municipal", 24);
  caixa(1800, "suframa", 25);
  col(1810, "pais", textodacaixa(Combo2->currentText()));
  caixa(1820, "descricao nat juridica", 32);
  caixa(1830, "Descricao Cnae", 33);
  caixa(1840, "nome Fantasia", 53);
  // A null that still has the date type, for date columns whose box holds no valid date.
  const QVariant semdata(QMetaType::fromType<QDate>());
  col(1850, "Data Abertura", datadacaixa(texto(52), semdata));
  caixa(1860, "TIPO EMPRESA", 30);
  col(1870, "Data pesquisa", datadacaixa(texto(54), semdata));
  caixa(1880, "situacao cadastral", 55);
  col(1890, "Reteriss", Check2->isChecked());
  col(1900, "DESCONTO ANOTADO", desconto > 0);
  col(1910, "PERDIDO", ch->isChecked());
  col(1920, "tipo", op[0]->isChecked());
}

// Runs the checks in a fixed order: code, repeated CNPJ, required fields, rights, and only then
// the write. Each refusal shows its own message and returns; exceptions end in the catch below.
void cadastro::salvar() {
  const security::Direitos& direitos = security::direitos();
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  // The last step reached. It is declared outside the try so that the error message can show it as
  // "Na Linha".
  int passo = 70;
  try {
    // A short typed code is zero-filled; an empty one is numbered when the
    // client is written.
    if (!t[0]->text().isEmpty() && t[0]->text().trimmed().size() < 5) t[0]->setText(codigopreenchido(t[0]->text()));
    // Taken after the fill above, so that the queries and the save use the same form of the code.
    const QString codigo = t[0]->text();

    passo = 100;
    const QString cnpj = t[12]->text();
    // A blank CNPJ or one containing ISENTO in any case can belong to many clients, so it is not
    // searched for.
    if (!cnpj.toUpper().contains(QLatin1String("ISENTO")) && !cnpj.trimmed().isEmpty()) {
      // The client's own code is left out, or every later save of the same client would find
      // itself.
      db::RecordSet outros = bnc().query(
          QStringLiteral(
              "SELECT * FROM [CADASTRO DE CLIENTES] WHERE CGC = ? AND [CODIGO DO CLIENTE] <> ? ORDER BY [CODIGO DO CLIENTE]"),
          {cnpj, codigo});
      // Looks at the first match by code order. If its name equals the name on screen, no question
      // is asked; otherwise the user may still choose to save.
      if (outros.count() > 0 && outros[1].text() != t[1]->text()) {
        passo = 150;
        if (!common::confirma(QStringLiteral("Este cnpj ja esta cadastrado para o \r Cliente: ") + outros[0].text() +
                              QStringLiteral(" : ") + outros[1].text() + QStringLiteral(" Deseja Salvar mesmo Assim?"))) {
          common::exibemensagem(QStringLiteral("Este cadastro não foi Salvo!"));
          return;
        }
      }
    }

    passo = 260;
    // The required fields are checked only while setting 25 is on.
    if (common::configuracoes().ligado(25)) {
      // The first empty entry in this order gives the message and takes the focus, so the order
      // decides what the user is asked for first.
      const std::pair<QWidget*, const char*> obrigatorios[] = {{t[1], " O campo CLIENTE não pode ficar em branco!"},
                                                               {Combo1, " O campo REGIÃO não pode ficar em branco!"},
                                                               {t[3], " O campo RESPONSAVEL não pode ficar em branco!"},
                                                               {t[4], " O campo ENDEREÇO não pode ficar em branco!"},
                                                               {t[5], " O campo BAIRRO não pode ficar em branco!"},
                                                               {t[7], " O campo ESTADO não pode ficar em branco!"},
                                                               {t[6], " O campo CIDADE não pode ficar em branco!"},
                                                               {t[8], " O campo CEP não pode ficar em branco!"},
                                                               {t[27], " O campo ddd não pode ficar em branco!"},
                                                               {t[9], " O campo TELEFONE não pode ficar em branco!"},
                                                               {t[12], " O campo CNPJ não pode ficar em branco!"},
                                                               {t[13], " O campo INCRIÇÃO ESTATADUAL não pode ficar em branco!"},
                                                               {c1, " O campo VENDEDOR não pode ficar em branco!"},
                                                               {t[17], " O campo RAMO ATIVIDADE não pode ficar em branco!"},
                                                               {t[51], " O campo ENDEREÇO EMAIL não pode ficar em branco!"}};
      for (size_t k = 0; k < std::size(obrigatorios); ++k) {
        const auto& [caixa, mensagem] = obrigatorios[k];
        // The step tells which field was being checked: 270 for the first, 320 for the second, up
        // to 970 for the fifteenth, still below the 1030 of the rights.
        passo = 270 + 50 * int(k);
        auto* lista = qobject_cast<QComboBox*>(caixa);
        // Whatever is not a combo box is cast to QLineEdit unchecked, so the table may hold only
        // these two kinds of widget.
        const QString valor = lista ? lista->currentText() : static_cast<QLineEdit*>(caixa)->text();
        if (valor.isEmpty()) {
          common::exibemensagem(QString::fromUtf8(mensagem));
          caixa->setFocus();
          // Tells salva_Click to leave the focus on this field.
          obrigatorio_ = true;
          return;
        }
      }
    }

    // The rights, before anything is shown or written; the save checks
    // them again inside its transaction.
    passo = 1030;
    // A client is new when the code is empty or when a typed code is not stored yet; the query is
    // needed only in the second case.
    bool novo = codigo.isEmpty();
    if (!novo) {
      db::RecordSet existe = bnc().query(
          QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
      novo = existe.count() == 0;
    }
    if (novo && !direitos.podegravar) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
    if (!novo && !direitos.podealterar) {
      common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"));
      return;
    }

    // Equals the step of the first column in colunasdasalva, where the numbering goes on.
    passo = 1220;
    GravacaoCliente g;
    g.codigo = codigo;
    colunasdasalva(g);
    const QString legenda = windowTitle();
    // The audit event is passed in as a function taking the client code, because a new client has
    // no code at this point. It holds legenda by reference, so it must not be kept beyond this
    // call.
    const ResultadoGravacao r = gravacliente(
        bnc(), rsclientes, g, direitos,
        [&legenda](const QString& c) {
          security::gravaevento(security::usuario().usuariologado, QStringLiteral("Alterou dados do Cliente ") + c, legenda,
                                QStringLiteral("False"));
        },
        passo);
    switch (r.recusa) {
      case RecusaGravacao::Nenhuma:
        // Shows the code under which the client was saved, so a newly numbered client has it on
        // screen and salva_Click loads the phones and e-mails by it.
        t[0]->setText(r.codigo);
        break;
      case RecusaGravacao::SemDireitoGravar:
        // The same texts as before the save, needed again because gravacliente checks the rights
        // on its own and can still refuse.
        common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
        break;
      case RecusaGravacao::SemDireitoAlterar:
        common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"));
        break;
      // No code was left for a new client; the message names MaiorCodigo as the one already used.
      case RecusaGravacao::CodigosEsgotados:
        common::exibemensagem(
            QStringLiteral(
                "Não há mais códigos livres para novos clientes: o código %1 já foi usado. Este cadastro não foi Salvo!")
                .arg(MaiorCodigo));
        break;
    }
  } catch (const std::exception& e) {
    // A numbered error shows its own number, any other exception shows 5. A plain failure in the
    // rights query reads "Erro: 5 Na Linha 1030".
    const auto* numerado = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(
        QStringLiteral("Erro: %1 Na Linha %2 O registro não foi Salvo!").arg(numerado ? numerado->number() : 5).arg(passo),
        ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg);
  }
}

}  // namespace registers
