#pragma once
// The post row of CADASTRO DE POSTOS (mestre4) apart from the posts
// register: opening a post, the columns a save writes from the register's
// boxes, the checks before a save, the save in one transaction, and the
// deletion of a post with its orders and its audit row.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

// What the register's boxes hold, as typed: the post as the save writes it,
// member by member in the order of the save, the box beside each.
struct FichaPosto {
  QString codigo;              // t(0)
  bool numerar = false;        // the code is the one proposed: a new post takes the next free code
  QString cliente;             // t(1)
  QString ativo;               // t(2)
  QString descricao;           // t(30)
  QString regiao;              // C2, the list's text
  QString responsavel;         // t(3)
  QString endereco;            // t(4)
  QString bairro;              // t(5)
  QString estado;              // t(7)
  QString cidade;              // t(6)
  QString cep;                 // t(8)
  QString ddd1;                // t(27)
  QString telefone1;           // t(9)
  QString contrato;            // t(19)
  QString ramal;               // t(22)
  QString ddd2;                // t(28)
  QString telefone2;           // t(20)
  QString dddfax;              // t(29)
  QString fax;                 // t(10)
  QString fonte;               // C, the list's text
  QString aniversario;         // t(11)
  QString cnpj;                // t(12)
  QString inscricaoestadual;   // t(13)
  QString dataatualizacao;     // t(14)
  QString vendedor;            // c1, the whole entry ("00003-NOME")
  QString prazo, prazo1, prazo2;  // t(16), t(25), t(26)
  QString numero;              // t(21)
  QString complemento;         // t(23)
  QString codigomunicipio;     // t(15)
  QString inscricaomunicipal;  // t(31)
  QString desconto;            // M
  QString area;                // t(17)
  QString obs;                 // t(18)
  QString email;               // t(33)
  QString site;                // t(32)
  bool perdido = false;        // ch
};

// One column the save writes, with the step it is written in.
struct ColunaPosto {
  int passo;
  QString nome;
  QVariant valor;
};

// Every column the save writes from the ficha (the code and the last page
// aside), steps 310 to 690: texts as typed, the registration date the
// box's date or null, the salesman the first five characters of the
// entry, the terms the number their text starts with (0 for none), an
// empty discount "0", the discount mark false and the lost mark.
std::vector<ColunaPosto> colunasdoposto(const FichaPosto& f);

// The post a key handed over by another form names: a ten-character key is
// a post code followed by five more characters; a key of any other length
// names no post ("").
QString postodachave(const QString& chave);

// City and state are both filled and the municipality code is empty: the
// save is refused.
bool faltamunicipio(const FichaPosto& f);

// A code a post can be saved under: neither empty nor ".".
bool codigodepostovalido(const QString& codigo);

// Opens rs on the row of the post with this code (all columns).
void abreposto(db::RecordSet& rs, const db::Connection& bnc5, const QString& codigo);

// Points the pick list at the posts (on BNC5) or the clients (on BNC),
// every column, by code: all of them, or the one of that code.
void mostrapartes(db::DataControl& lista, bool postos, const std::optional<QString>& codigo = std::nullopt);

// Opens rs on the regions of REGIOES, by code.
void abreregioesdospostos(db::RecordSet& rs, const db::Connection& bnc5);

// The post is in CADASTRO DE POSTOS.
bool postocadastrado(const db::Connection& bnc5, const QString& codigo);

// The post has orders (DADOS PEDIDOS) / products kept at it (PRODUTOS DOS POSTOS).
bool postotempedidos(const db::Connection& bnc5, const QString& codigo);
bool postotemprodutos(const db::Connection& bnc5, const QString& codigo);

// The next free post code, five digits: one more than the highest code of
// five digits alone among the posts (bnc5) and the clients (bnc), which
// share one code space. Must run inside a transaction; the numbering lock
// is held until it ends.
QString proximocodigodeposto(const db::Connection& bnc5, const db::Connection& bnc);
// The same in a transaction of its own: the code a new post is offered.
QString codigopropostodeposto(const db::Connection& bnc5, const db::Connection& bnc);

// A typed post code as the register keys it: trimmed, a number padded to
// five digits ("12" is 00012), any other text as typed ("A1").
QString codigodeposto(const QString& texto);

// The description of the region (REGIOES, on bnc5): nothing when no
// region has the code, an empty text when its description is empty.
std::optional<QString> descricaodaregiao(const db::Connection& bnc5, const QString& regiao);

// The municipality code of a post's city (MUNICIPIOS, on bnc): the
// municipality of that official name in the state whose district is the
// post's district; failing that, the city's code in the state
// (codigomunicipio); nothing when neither finds one.
std::optional<QString> municipiodoposto(const db::Connection& bnc, const QString& cidade, const QString& uf, const QString& bairro);

// Opens rs on the posts whose column (CLIENTE or CGC) holds the value, by code.
void abrepostoscom(db::RecordSet& rs, const db::Connection& bnc5, const QString& coluna, const QString& valor);

// A discount box's text as a number: the decimal comma read as a point.
double numerododesconto(const QString& texto);
inline constexpr double DescontoMaximo = 60;

// The fields copied from a client of the client register into a new post,
// as texts for the boxes; the members copy leaves alone stay empty.
struct Cliente;
FichaPosto fichadocliente(const Cliente& c);

// Saves the post in one transaction on bnc5: a post not stored yet is
// created under the ficha's code (with `numerar`, the offered code is
// checked again under the numbering lock and gives way to the next free
// code when another station took it), a stored one keeps its code and
// last page and has every other column overwritten. A failure throws with
// `passo` at the failing step and nothing of the save remains. Leaves rs
// on the saved row and returns its code.
//
// A post the register loaded (`carregado`) takes only the columns its
// user changed since; while another writer changed one of those, or
// deleted the post, nothing is written and the claim tells.
struct PostoCarregado {
  std::optional<db::LoadedRow> lido;  // the row the register loaded; none: every column written
  db::RowClaim conflito;              // not free: nothing written (common::resolveconflito)
  db::LoadedRow linha;                // saved: the row as the register holds it from then on
};
QString gravaposto(const db::Connection& bnc5, const db::Connection& bnc, db::RecordSet& rs, const FichaPosto& f, int& passo,
                   PostoCarregado* carregado = nullptr);

// Deletes the post, and with `compedidos` every order of it, in one
// transaction with `auditoria`; its products, cheques and debit balance
// stay. False, with nothing changed, when no post has the code. With the
// post as the screen loaded it, only while nobody changed or deleted it
// since (reclamaexclusao): otherwise false, nothing changed, and
// `conflito` tells what became of it. Looked at again with the post
// taken: a row of any table that names it (an order in hand, or an order
// saved meanwhile, once the form has asked) keeps it, the closed orders
// aside when `compedidos`: false, nothing changed, `pedidosdepois` set.
// An order that would go with it that the database keeps (closed, billed,
// cashed or paid) keeps it whole: false, nothing changed, `fechados`
// naming those orders (mensagempostocomfechados).
bool excluiposto(const db::Connection& bnc5, const QString& codigo, bool compedidos, const std::function<void()>& auditoria,
                 const std::optional<db::LoadedRow>& lido = std::nullopt, db::RowClaim* conflito = nullptr, bool* pedidosdepois = nullptr,
                 QStringList* fechados = nullptr);
// What the user is told of a post kept by its closed orders, and how to go
// on: each cancelled first on its order form.
QString mensagempostocomfechados(const QStringList& fechados);

// --- The tabs --------------------------------------------------------------

// Each points the list at the post's rows (on BNC5) and refreshes it: the
// cheques by number (all, paid or not paid), the orders newest first, the
// products kept at the post, and its debit-balance row.
enum class FiltroCheques { Todos, Pagos, Pendentes };
void listacheques(db::DataControl& lista, const QString& posto, FiltroCheques filtro = FiltroCheques::Todos);
// Marks the cheque the list of cheques stands on paid, or not paid: a paid
// cheque set back to not paid under its named undo, read locked first.
// Throws db::DbError, err::RowChanged when the cheque changed or is gone
// since the list read it.
void marcacheque(const db::Connection& bnc5, db::RecordSet& cheques, bool pago);
void listapedidos(db::DataControl& lista, const QString& posto);
void listaprodutos(db::DataControl& lista, const QString& posto);
void listasaldo(db::DataControl& lista, const QString& posto);

// The order number a new order of the post starts from: "001" after an
// empty last page, else the number the last page starts with plus one,
// without leading zeros ("8" after "007").
QString proximopedido(const QString& ultimapagina);

}  // namespace registers
