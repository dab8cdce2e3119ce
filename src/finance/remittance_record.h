#pragma once
// The collection remittance files (CNAB 400) of Bradesco (237, and its
// second writer), Santander (033), Itaú (341, and its second writer) and
// Caixa Econômica Federal (104), built from typed values: the account the
// file goes out on, the receivables with their clients, and what the user
// chose on the collection screen. A writer reads nothing and asks nobody:
// it returns the file's records and what the user is to be told, or the
// refusal that leaves nothing numbered. Numbering and writing the file are
// the kit's (finance/remittance_kit.h); emiteremessa does both.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "finance/remittance_kit.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace finance {

// --- What a file is made of ---------------------------------------------------

// The bank account a file goes out on: a row of BANCOS and the chosen
// wallet of it. Null columns stay none.
struct ContaRemessa {
  QString codigobanco;  // CODIGO BANCO
  std::optional<QString> abreviatura;
  std::optional<QString> codigoempresa;  // CODIGO DA EMPRESA
  std::optional<QString> convenio;
  std::optional<QString> agencia;
  std::optional<QString> numeroconta;  // NUMERO DA CONTA
  std::optional<QString> digitoconta;
  bool temcarteira = false;         // the bank has a wallet row to choose
  std::optional<QString> carteira;  // CARTEIRAS of the chosen wallet
  // The caption of the chosen account option, "number-digit": the Itaú
  // files take their account from it.
  QString legendaconta;
};

// The row of BANCOS in hand and the wallet row in hand as a file reads them.
ContaRemessa contaremessa(const db::RecordSet& banco, const db::RecordSet& carteiras);

// A receivable of the file with its client: by the whole client code and
// by the code's first five characters (the payer block of the Bradesco and
// Santander files). None where the register holds no such client.
struct ItemRemessa {
  TituloRemessa titulo;
  std::optional<SacadoRemessa> cliente;
  std::optional<SacadoRemessa> pagador;
};

// The company's receivables of those codes, in the codes' order, with
// their clients: a code without a receivable is left out. A few statements
// for the whole list, whatever its length.
std::vector<ItemRemessa> leitensremessa(const db::Connection& bnc, const QStringList& codigos, const db::SqlCondition& filtro);

// What the user chose on the screen and what the settings and the company
// put into every file.
struct OpcoesRemessa {
  QDate hoje;
  QString nomeempresa;  // the company in hand
  QString cnpjempresa;
  QString cnpjpadrao;  // the installation's default company
  double juros = 0;    // daily interest in percent (configuracao 0)
  double multa = 0;    // fine in percent (configuracao 1)
  // "Protestar Após" ticked: the days of its box; none when not ticked.
  std::optional<QString> diasprotesto;
  QString observacao;     // the payer's first message, t(2)
  QStringList mensagens;  // the four message lines, Text1(0) to Text1(3)
  QString instrucao1;     // the bank instruction boxes Combo2(0) and Combo2(1)
  QString instrucao2;
};

// --- What a writer returns ------------------------------------------------------

// A message for the user, shown the way its writer shows it.
struct AvisoRemessa {
  enum Forma {
    Mensagem,     // exibemensagem, exclamation and the program's title
    Exclamacao,   // the plain message box, exclamation icon and the program's title
    Simples,      // the plain message box, OK only and no title
  };
  QString texto;
  Forma forma = Mensagem;
  bool operator==(const AvisoRemessa&) const = default;
};

// Where a layout's detail records carry what tells one title from another
// at the bank: the account and the wallet it goes out on, its our-number,
// and the receivable's code; the first and last positions of each (from 1).
struct CamposNosso {
  std::pair<int, int> conta, carteira, nosso, codigo;
};

struct Remessa {
  // Refused before the file is numbered: nothing is written.
  std::optional<AvisoRemessa> recusa;
  // Where its detail records carry the titles' our-numbers, so that the
  // file is checked against the earlier files of its bank (emiteremessa).
  std::optional<CamposNosso> campos;
  // The title (TITULO) of each receivable the records carry, by its code.
  QHash<QString, QString> titulos;
  // How the file is numbered and named.
  PedidoRemessa pedido;
  int largura = 2;  // the file number's digits in the name
  QString extensao;
  bool pronto = false;  // the writer tells "PRONTO!" when done
  // The messages of the walk, in their order, told once the file is numbered.
  std::vector<AvisoRemessa> avisos;
  // The walk stopped: the number is spent and no file is written.
  bool parada = false;
  // The header, made from the file's numbers, and the records after it,
  // in the file's code page with CR LF after each.
  std::function<QByteArray(const NumeroRemessa&)> cabecalho;
  QByteArray corpo;
  // The padded texts the screen keeps in its boxes; none: left as they are.
  std::optional<QString> observacao;
  std::optional<QStringList> mensagens;

  QByteArray conteudo(const NumeroRemessa& numero) const { return cabecalho(numero) + corpo; }
};

// --- The writers --------------------------------------------------------------------
// Every writer refuses a list holding a receivable without its our-number,
// naming each one and where the number comes from: the number as that
// writer would write it is empty or zeros (no title, blanks, zeros, or a
// title it cannot make a number of, such as "NF 0077" or "-5").

// Bradesco: a header, a detail per receivable whose payer is whole, the
// messages record when a line holds text, the trailer.
Remessa remessa237(const ContaRemessa& conta, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o);
// The second Bradesco-layout writer: the payer always a CNPJ, incomplete
// payers left out without a word, message lines of 80 characters sent blank.
Remessa remessa237b(const ContaRemessa& conta, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o);
// Santander, on the company's bank 033 row: a missing client or payer
// datum stops the walk; the trailer carries the count and the total.
Remessa remessa033(const ContaRemessa& conta, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o);
// Itaú: a client without
// registration, name or address is left out.
Remessa remessa341(const ContaRemessa& conta, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o);
// The second Itaú-layout writer, the account split from its caption at
// the last character; written into the data folder itself.
Remessa remessa341b(const ContaRemessa& conta, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o);
// Caixa Econômica Federal, on the company's bank 104 row, numbered by the
// running scheme.
Remessa remessa104(const ContaRemessa& conta, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o);

// What became of a file handed to emiteremessa: its name, empty when no
// file was written; the refusal that left it unnumbered.
struct EmissaoRemessa {
  QString nome;
  std::optional<AvisoRemessa> recusa;
};

// Numbers a file the writer did not refuse and, unless its walk stopped,
// writes it into the folder under a name no other file holds. The folder
// is held first (VezDaPasta, waiting up to `esperams`): a folder in use or
// that cannot be written throws its platform::NumberedError with no
// number drawn. Held, the folder's earlier files of the bank are read: a
// detail whose our-number, as the layout writes it, an earlier file
// carries for another receivable of the same account and wallet refuses
// the file, naming both, before a number is drawn (a receivable sent again
// under its own number is no other title).
EmissaoRemessa emiteremessa(const db::Connection& bnc1, const Remessa& r, const QString& pasta, int esperams = VezDaPasta::Espera);

}  // namespace finance
