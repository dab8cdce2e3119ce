#pragma once
// Two companies of one installation whose documents share numbers: the
// fixture every test of "a document is its number, its kind and its
// company" works on.
//
// Companies A and B each keep a note 000777 of every kind (series U,
// series A, NF-e, service invoice, NFC-e), issued in November 2026, with
// goods and service lines of their own, their own salesman and client,
// and the receivables and commission entries the note's save writes
// (through the commission and receivable roads, as the note form calls
// them). Their products carry suggested minimums of their own, for the
// commission's margin mode. Nothing of one company equals the other's, so a read that lets
// the other company in shows it in its figures.
//
//   testsupport::DuasEmpresas f;   // inside a DbTest
//   f.instala();                   // the tables, both companies and their notes
//   f.emmaos(f.a);                 // A in hand, as the company chooser leaves it
//   EXPECT_EQ(f.a.produtos(3), db::Money::fromCents(5333));

#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/money.h"

namespace fiscal {
struct CabecalhoNota;
}

namespace testsupport {

// One line of a note: goods (a product) or a service. A product's
// suggested minimum (MINIMO SUGERIDO, saved by the product register) is
// the margin mode's cost of the line.
struct LinhaDaNota {
  bool servico = false;
  QString codigo;
  QString descricao;
  int quantidade = 1;
  db::Money unitario;
  db::Money minimo;
  db::Money total() const { return unitario * qint64(quantidade); }
};

// One note of a company: its kind (1 series U, 2 series A, 3 NF-e, 4
// service invoice, 5 NFC-e), its lines and its instalments' count.
struct NotaDaEmpresa {
  int tiponota = 1;
  std::vector<LinhaDaNota> linhas;
  int parcelas = 1;
  db::Money produtos() const;
  db::Money servicos() const;
  db::Money total() const { return produtos() + servicos(); }
};

// A billed route order of the second line: its post (a client of the
// second line) and its one sale line.
struct PedidoDeRota {
  QString posto;
  QString nomeposto;
  QString produto;
  int quantidade = 1;
  db::Money unitario;
  db::Money total() const { return unitario * qint64(quantidade); }
};

struct EmpresaDoTeste {
  QString cnpj;
  QString nome;
  QString vendedor;    // its salesman's code
  QString cliente;     // its client's code
  QString nomecliente;
  QString cnpjcliente;  // its client's CNPJ, valid, with the client's address in Santos (SP)
  QString taxa;        // the salesman's commission rate, as typed ("5")
  std::vector<NotaDaEmpresa> notas;
  PedidoDeRota pedido;

  const NotaDaEmpresa& nota(int tiponota) const;
  // The goods and the services of its notes of that kind (0: every kind).
  db::Money produtos(int tiponota = 0) const;
  db::Money servicos(int tiponota = 0) const;
};

class DuasEmpresas {
 public:
  static const QString Numero;  // every note's number: 000777
  static const QDate Emissao;   // every note's issue day: 10/11/2026

  EmpresaDoTeste a, b;

  DuasEmpresas();
  // The tables the notes, their lines, receivables and commissions live
  // in, with the registers they name; both companies in EMPRESA; the
  // products, services, clients and salesmen saved by their registers;
  // then each company's notes saved with that company in hand. Ends with
  // A in hand.
  void instala();
  // The company in hand, as the company chooser leaves it: its CNPJ and
  // name, two companies in the installation.
  void emmaos(const EmpresaDoTeste& e) const;
  // The other company.
  const EmpresaDoTeste& outra(const EmpresaDoTeste& e) const { return &e == &a ? b : a; }
  // The commission's margin mode ("Pagar Comissão = X%*((Unit-Custo)-
  // impostos)") on: PercentualDaMargem of the margin over the products'
  // suggested minimum, no tax taken off, no services percentage.
  static constexpr double PercentualDaMargem = 10;
  void modomargem() const;
  // Each company's note of that kind saved again, withheld (RETER), as the
  // note form saves a loaded note (a printed series note, which the form
  // saves once, marked on its row). Ends with A in hand.
  void retem(int tiponota) const;
  // Each company's route order, number NumeroDoPedido of year 26 at its
  // own post, its line posted and the order closed billed on the issue
  // day with the company in hand, as the route order form does: the
  // second line's tables, the posts and a register of each company
  // first. The closing writes the order's receivable (due 30 days later)
  // and its salesman's commission at the salesman's rate, each of the
  // company. Ends with A in hand.
  static const QString NumeroDoPedido;  // 777
  void pedidosderota() const;
  // The code of the company's route order (its receivable's and its
  // commission entry's).
  QString codigodopedido(const EmpresaDoTeste& e) const;

 private:
  fiscal::CabecalhoNota cabecalho(const EmpresaDoTeste& e, const NotaDaEmpresa& n) const;
  void gravanota(const EmpresaDoTeste& e, const NotaDaEmpresa& n) const;
};

}  // namespace testsupport
