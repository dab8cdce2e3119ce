/*
 * Reads and deletes mail over POP3 or IMAP: libcurl opens the connection, encrypts it and logs in,
 * and the commands after that are written and parsed here. conecta creates the Sessao; the
 * listing, fetching and deleting methods go through its pop, popvarias or imap, which in turn
 * consume one receive buffer in order through linha and bytes. IMAP deletions are collected until
 * encerra, and POP3 ones take effect at its QUIT, so a session that ends through desiste leaves
 * the mail in place. The owner's callbacks run inside the waits, on the calling thread.
 */
#include "mail/caixa_postal.h"

#include <curl/curl.h>
#include <poll.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <mutex>

#include "mail/autoridades.h"

namespace mail {

// Protocol 1 is IMAP and any other number is treated as POP3, here and in the rest of the class.
int portapadrao(int protocolo, bool ssl) {
  if (protocolo == 1) return ssl ? 993 : 143;
  return ssl ? 995 : 110;
}

namespace {

constexpr qint64 EsperaMaxima = 60000;  // ms without a byte from the server before giving up

// One untagged IMAP answer: its line (the literals cut out) and its literals.
struct Item {
  QByteArray linha;
  std::vector<QByteArray> literais;
  qint64 grande = 0;  // the size of a literal dropped for being over the limit
};

// Makes an IMAP quoted string. Backslashes are doubled before quotes are escaped; the other way
// round, the backslash put before a quote would be doubled as well.
QByteArray aspas(const QString& nome) {
  QByteArray r = nome.toUtf8();
  r.replace('\\', "\\\\").replace('"', "\\\"");
  return '"' + r + '"';
}

}  // namespace

// One live connection, owned by the CaixaPostal it refers back to for callbacks and error text. A
// refused command leaves it usable, while falha ends its use, since the place in the stream is
// then no longer known.
struct CaixaPostal::Sessao {
  CaixaPostal& dono;
  CURL* h = nullptr;
  curl_socket_t sock = CURL_SOCKET_BAD;
  // Bytes received and not yet consumed. One read may bring part of a line or several answers, so
  // what a call leaves over belongs to the next one.
  QByteArray buf;
  int tag = 0;
  bool quebrada = false;  // a wait was given up or the server went: say nothing more
  bool saudou = false;    // the server's greeting has come

  explicit Sessao(CaixaPostal& d) : dono(d) {}
  ~Sessao() {
    if (h) curl_easy_cleanup(h);
  }

  bool parou() { return dono.cancelado && dono.cancelado(); }

  // Waits for the socket; false on a stop, a silence too long or an error.
  bool espera(short evento, QElapsedTimer& calado) {
    // Waits in slices of 100 ms so that ocioso keeps running and a stop is noticed soon. The
    // silence is measured by the caller's timer, across calls, and not by the single slice.
    for (;;) {
      if (dono.ocioso) dono.ocioso();
      if (parou()) return falha(QStringLiteral("Cancelado"));
      pollfd p{sock, evento, 0};
      const int n = ::poll(&p, 1, 100);
      if (n > 0) return true;
      if (n < 0 || calado.elapsed() > EsperaMaxima) return falha(QStringLiteral("O servidor não respondeu"));
    }
  }
  bool falha(const QString& texto) {
    quebrada = true;
    dono.erro_ = texto;
    return false;
  }

  bool envia(const QByteArray& texto) {
    if (quebrada) return false;
    size_t feito = 0;
    QElapsedTimer calado;
    calado.start();
    while (feito < size_t(texto.size())) {
      size_t n = 0;
      // libcurl may take only part of the text; feito holds how much has gone, and the next turn
      // sends from there. Any progress restarts the silence timer.
      const CURLcode r = curl_easy_send(h, texto.constData() + feito, size_t(texto.size()) - feito, &n);
      if (r == CURLE_AGAIN) {
        if (!espera(POLLOUT, calado)) return false;
        continue;
      }
      if (r != CURLE_OK) return falha(QString::fromLatin1(curl_easy_strerror(r)));
      feito += n;
      calado.restart();
    }
    return true;
  }

  // More bytes into buf.
  bool recebe() {
    // The timer starts anew with each call, so a long message may take any time in total as long
    // as bytes keep coming.
    QElapsedTimer calado;
    calado.start();
    char pedaco[65536];
    for (;;) {
      size_t n = 0;
      const CURLcode r = curl_easy_recv(h, pedaco, sizeof pedaco, &n);
      if (r == CURLE_AGAIN) {
        if (!espera(POLLIN, calado)) return false;
        continue;
      }
      if (r != CURLE_OK) return falha(QString::fromLatin1(curl_easy_strerror(r)));
      // A successful read of zero bytes means that the server closed the connection.
      if (n == 0) return falha(QStringLiteral("O servidor fechou a conexão"));
      buf.append(pedaco, qsizetype(n));
      return true;
    }
  }

  // The next line, without its CRLF. A line of more than a megabyte gives
  // the session up, unless `longa` is given: then a line of more than
  // `maximo` bytes is read to its end and dropped, `longa` set, and the
  // session goes on.
  std::optional<QByteArray> linha(qint64 maximo = 1024 * 1024, bool* longa = nullptr) {
    if (quebrada) return std::nullopt;
    if (!longa) maximo = std::min<qint64>(maximo, 1024 * 1024);
    bool descartada = false;
    qsizetype desde = 0;  // the end of the line is not before here
    for (;;) {
      const qsizetype fim = buf.indexOf("\r\n", desde);
      if (fim >= 0) {
        // A dropped line comes back empty, like a blank one; only `longa` tells the caller which
        // it was.
        QByteArray l = descartada ? QByteArray() : buf.left(fim);
        buf.remove(0, fim + 2);
        if (longa) *longa = descartada;
        return l;
      }
      if (buf.size() > maximo) {
        if (!longa) {
          falha(QStringLiteral("Linha longa demais do servidor"));
          return std::nullopt;
        }
        descartada = true;
        buf = buf.right(1);  // a CR that may begin the end of the line
      }
      // The search resumes one byte before the end because a CR may have come without its LF: with
      // "abc\r" in the buffer it restarts at 3 and finds the end once "\n" arrives.
      desde = std::max<qsizetype>(0, buf.size() - 1);
      if (!recebe()) return std::nullopt;
    }
  }

  // `n` bytes; with `guarda` false they are read and dropped.
  std::optional<QByteArray> bytes(qint64 n, bool guarda) {
    QByteArray r;
    qint64 lidos = 0;
    for (;;) {
      // Takes first what earlier reads left in the buffer and no more than is still wanted, so the
      // line after the block stays there for linha. With n of 0 it returns an empty text without
      // reading.
      const qint64 aqui = std::min<qint64>(n - lidos, buf.size());
      if (guarda) r.append(buf.constData(), qsizetype(aqui));
      buf.remove(0, qsizetype(aqui));
      lidos += aqui;
      if (dono.recebendo) dono.recebendo(lidos, n);
      if (lidos == n) return r;
      if (!recebe()) return std::nullopt;
    }
  }

  // ---- POP3 ----

  std::optional<QByteArray> pop(const QByteArray& comando) {
    if (!envia(comando + "\r\n")) return std::nullopt;
    std::optional<QByteArray> l = linha();
    // A refusal puts the server's line in erro_ and returns nothing, but the session can take
    // further commands.
    if (!l || !l->startsWith("+OK")) {
      if (l) dono.erro_ = QString::fromLatin1(*l);
      return std::nullopt;
    }
    return l;
  }
  // A multi-line answer, its dots unstuffed; nothing past `limite` bytes.
  // Its lines may be as long as the answer: one longer than that is read
  // and dropped with the answer, and the session goes on.
  std::optional<QByteArray> popvarias(const QByteArray& comando, qint64 limite = MaxMensagem, qint64 esperado = 0) {
    if (!pop(comando)) return std::nullopt;
    QByteArray r;
    bool grande = false;
    for (;;) {
      bool longa = false;
      // One byte over the limit leaves room for the extra dot that POP3 puts before a line
      // beginning with a dot.
      std::optional<QByteArray> l = linha(limite + 1, &longa);
      if (!l) return std::nullopt;
      if (longa) grande = true;
      // The end is tested before the dot is removed: a text line "." travels as "..", and after
      // unstuffing it would look like the end mark.
      if (*l == ".") break;
      if (l->startsWith('.')) l->remove(0, 1);
      // The 2 counts the CRLF put back below. Once over the limit the text is thrown away but
      // reading goes on to the final ".", or the rest would be taken for the next command's
      // answer.
      if (!grande && r.size() + l->size() + 2 > limite) {
        grande = true;
        r.clear();
      }
      if (!grande) r += *l + "\r\n";
      if (dono.recebendo && esperado > 0) dono.recebendo(std::min<qint64>(r.size(), esperado), esperado);
    }
    if (grande) return std::nullopt;
    return r;
  }

  // ---- IMAP ----

  // Runs the command: OK or not, with its untagged answers.
  std::optional<std::vector<Item>> imap(const QByteArray& comando, qint64 limite = MaxMensagem) {
    // Each command has its own tag, "A1", "A2" and so on; the line that begins with it closes the
    // answer, and the lines before it are the untagged ones.
    const QByteArray t = 'A' + QByteArray::number(++tag);
    if (!envia(t + ' ' + comando + "\r\n")) return std::nullopt;
    std::vector<Item> itens;
    // A line ending in "{n}" is followed by n raw bytes and then by the rest of the same answer.
    // "* 1 FETCH (UID 7 BODY[] {5}", five bytes and ")" become the line "* 1 FETCH (UID 7 BODY[]
    // )" and one literal of five bytes.
    static const QRegularExpression literal(QStringLiteral("\\{(\\d+)\\}$"));
    for (;;) {
      std::optional<QByteArray> l = linha();
      if (!l) return std::nullopt;
      if (l->startsWith(t + ' ')) {
        if (l->mid(t.size() + 1).startsWith("OK")) return itens;
        dono.erro_ = QString::fromUtf8(l->mid(t.size() + 1));
        return std::nullopt;
      }
      Item it;
      for (;;) {
        const QRegularExpressionMatch m = literal.match(QString::fromLatin1(*l));
        if (!m.hasMatch()) {
          it.linha += *l;
          break;
        }
        const qint64 n = m.captured(1).toLongLong();
        it.linha += l->left(l->size() - m.capturedLength(0));
        // Literals are consumed by count, so mail text that looks like a tagged answer or a line
        // end is not read as one. An oversized literal is still read through, which keeps the
        // stream in step.
        std::optional<QByteArray> dado = bytes(n, n <= limite);
        if (!dado) return std::nullopt;
        // An empty entry stands in for the dropped literal, so that a non-empty list alone does
        // not prove the text was kept; busca looks for the TOOBIG mark.
        it.literais.push_back(n <= limite ? *dado : QByteArray());
        if (n > limite) {
          it.linha += " TOOBIG";
          it.grande = n;
        }
        l = linha();
        if (!l) return std::nullopt;
      }
      itens.push_back(std::move(it));
    }
  }
};

namespace {

// Called by libcurl while conecta connects and logs in, before the session's own waits exist. A
// non-zero return makes libcurl abort.
int aoProgredir(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* s = static_cast<CaixaPostal::Sessao*>(user);
  if (s->dono.ocioso) s->dono.ocioso();
  return s->parou() ? 1 : 0;
}

// The TLS handshake is about to begin (at once on implicit TLS, after
// STARTTLS or STLS otherwise).
CURLcode aoProteger(CURL*, void*, void* user) {
  auto* s = static_cast<CaixaPostal::Sessao*>(user);
  if (s->dono.evento) s->dono.evento(EventoCaixa::Protegendo);
  return CURLE_OK;
}

// libcurl's account of the session: its first line from the server is the
// greeting. Nothing of it is kept (the login passes through here).
int aoDepurar(CURL*, curl_infotype tipo, char*, size_t, void* user) {
  auto* s = static_cast<CaixaPostal::Sessao*>(user);
  if (tipo == CURLINFO_HEADER_IN && !s->saudou) {
    s->saudou = true;
    if (s->dono.evento) s->dono.evento(EventoCaixa::Conectado);
  }
  return 0;
}

// Gives -1 when the line holds no UID, a value no message has. The word boundary keeps a longer
// word that ends in UID from matching.
qint64 uiddalinha(const QByteArray& linha) {
  static const QRegularExpression uid(QStringLiteral("\\bUID (\\d+)"));
  const QRegularExpressionMatch m = uid.match(QString::fromLatin1(linha));
  return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

}  // namespace

CaixaPostal::CaixaPostal(ContaCaixa conta) : conta_(std::move(conta)) {}

// Ends a session still open without carrying out its deletions; after encerra there is nothing
// left to do.
CaixaPostal::~CaixaPostal() { desiste(); }

std::optional<QString> CaixaPostal::conecta() {
  // libcurl's global set-up is to run once per process, even if several mailboxes connect from
  // different threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // A session still open is dropped first, together with its pending deletions.
  desiste();
  codigo_ = 0;
  QUrl url;
  const bool imap = conta_.protocolo == 1;
  url.setScheme(QString::fromLatin1(imap ? (conta_.ssl ? "imaps" : "imap") : (conta_.ssl ? "pop3s" : "pop3")));
  // A server written "host:port" names its port.
  QString host = conta_.servidor;
  // The port written in the server name wins over the account's port, which wins over the
  // protocol's default.
  int porta = conta_.porta > 0 ? conta_.porta : portapadrao(conta_.protocolo, conta_.ssl);
  // Exactly one colon: an IPv6 address has several and is left whole.
  if (host.count(u':') == 1) {
    bool ok = false;
    const int escrita = host.section(u':', 1).toInt(&ok);
    // A bad port empties the host, so that "servidor:abc" ends in the invalid server error below
    // instead of trying another port.
    if (!ok || escrita <= 0 || escrita > 65535) host.clear();
    porta = escrita;
    host = host.section(u':', 0, 0);
  }
  url.setHost(host, QUrl::StrictMode);
  url.setPort(porta);
  url.setPath(QStringLiteral("/"));
  if (host.isEmpty() || !url.isValid() || url.host().isEmpty()) {
    erro_ = QStringLiteral("Servidor inválido: ") + conta_.servidor;
    return erro_;
  }
  s_ = std::make_unique<Sessao>(*this);
  CURL* h = s_->h = curl_easy_init();
  if (!h) return erro_ = QStringLiteral("Sem libcurl");
  const QByteArray endereco = url.toEncoded();
  const QByteArray usuario = conta_.usuario.toUtf8();
  const QByteArray senha = conta_.senha.toUtf8();
  QByteArray autoridades = autoridadesdecorreio(conta_.arquivoca);
  // libcurl copies the PEM text, so the local buffer need not outlive this call.
  curl_blob blobca{autoridades.data(), size_t(autoridades.size()), CURL_BLOB_COPY};
  QByteArray opcoes;
  // Method 1 means CRAM-MD5 on IMAP and APOP on POP3, method 2 NTLM, and any other number a plain
  // login.
  if (conta_.autenticacao == 1) opcoes = imap ? "AUTH=CRAM-MD5" : "AUTH=+APOP";
  else if (conta_.autenticacao == 2) opcoes = "AUTH=NTLM";
  else opcoes = "AUTH=LOGIN";
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
  curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
  curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
  if (!opcoes.isEmpty()) curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, opcoes.constData());
  // libcurl stops once connected and logged in and leaves the connection open for Sessao to send
  // and receive on.
  curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
  // On the non-SSL schemes this demands STARTTLS or STLS before the login; a server that offers
  // neither makes the connection fail instead of going on in clear text.
  curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blobca);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // libcurl calls the progress function only when this is switched off, and a stop during the
  // connection depends on it.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, aoProgredir);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, s_.get());
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, aoProteger);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, s_.get());
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, aoDepurar);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, s_.get());
  // The debug function, which spots the greeting, is called only in verbose mode; it is switched
  // off again once connected.
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  const CURLcode r = curl_easy_perform(h);
  // errbuf is local and the handle outlives this method, so libcurl must let go of it here.
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
  if (r != CURLE_OK) {
    // Only a failure reported by libcurl sets codigo_; an invalid server or a stop after the login
    // leaves it at 0.
    codigo_ = int(r);
    erro_ = errbuf[0] ? QString::fromUtf8(errbuf) : QString::fromLatin1(curl_easy_strerror(r));
    s_.reset();
    return erro_;
  }
  // Sessao needs the socket itself to wait on it with poll, and desiste needs it to cut the
  // connection.
  curl_easy_getinfo(h, CURLINFO_ACTIVESOCKET, &s_->sock);
  if (s_->sock == CURL_SOCKET_BAD) {
    s_.reset();
    return erro_ = QStringLiteral("Sem conexão");
  }
  if (evento) evento(EventoCaixa::Autorizado);
  if (s_->parou()) {
    desiste();
    return erro_ = QStringLiteral("Cancelado");
  }
  return std::nullopt;
}

bool CaixaPostal::abrepasta(const QString& pasta, bool somenteleitura) {
  if (!s_) return false;
  if (conta_.protocolo != 1) return true;
  // A UID is valid within one folder only, so deletions collected in the previous folder must not
  // be applied to the new one.
  apagar_.clear();
  // EXAMINE opens the folder as SELECT does, but read-only.
  return s_->imap((somenteleitura ? "EXAMINE " : "SELECT ") + aspas(pasta)).has_value();
}

QString CaixaPostal::pastaenviados() {
  if (!s_ || conta_.protocolo != 1) return {};
  const std::optional<std::vector<Item>> itens = s_->imap("LIST \"\" \"*\"");
  if (!itens) return {};
  // Captures the folder's flags and its name, and skips the hierarchy separator between them. A
  // name sent as a literal is no longer in the line and is taken from literais.
  static const QRegularExpression lista(QStringLiteral("^\\* LIST \\(([^)]*)\\) (?:NIL|\"(?:[^\"\\\\]|\\\\.)*\") (.*)$"));
  QString porcomum;
  for (const Item& it : *itens) {
    const QRegularExpressionMatch m = lista.match(QString::fromUtf8(it.linha));
    if (!m.hasMatch()) continue;
    QString nome = it.literais.empty() ? m.captured(2) : QString::fromUtf8(it.literais.front());
    if (nome.startsWith(u'"') && nome.endsWith(u'"') && nome.size() >= 2)
      nome = nome.mid(1, nome.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // The server's own \Sent flag settles it at once; a folder recognised by name is only kept
    // until the list has been gone through.
    if (m.captured(1).split(u' ').contains(QStringLiteral("\\Sent"), Qt::CaseInsensitive)) return nome;
    // The last part of the name, whichever separator the server uses: "INBOX.Sent" and "Mail/Sent"
    // both give "Sent".
    const QString folha = nome.section(u'.', -1).section(u'/', -1);
    if (porcomum.isEmpty() && (folha.compare(QStringLiteral("Sent"), Qt::CaseInsensitive) == 0 ||
                               folha.compare(QStringLiteral("Sent Items"), Qt::CaseInsensitive) == 0))
      porcomum = nome;
  }
  return porcomum;
}

// On IMAP the number is the UID and its text serves as the identifier too. On POP3 the number
// holds for this session only, and the UIDL text is what identifies the message.
std::vector<InfoMensagem> CaixaPostal::lista() {
  std::vector<InfoMensagem> r;
  if (!s_) return r;
  if (conta_.protocolo == 1) {
    const std::optional<std::vector<Item>> itens = s_->imap("UID SEARCH ALL");
    if (!itens) return r;
    for (const Item& it : *itens) {
      if (!it.linha.startsWith("* SEARCH")) continue;
      // "* SEARCH 4 9" gives 4 and 9; the empty piece before the first blank fails as a number and
      // is passed over.
      for (const QByteArray& p : it.linha.mid(8).split(' ')) {
        bool ok = false;
        const qint64 uid = p.toLongLong(&ok);
        if (ok && uid > 0) r.push_back({uid, QString::number(uid)});
      }
    }
    return r;
  }
  const std::optional<QByteArray> texto = s_->popvarias("UIDL", 16 * 1024 * 1024);
  if (!texto) return r;
  for (const QByteArray& l : texto->split('\n')) {
    const QList<QByteArray> p = l.trimmed().split(' ');
    bool ok = false;
    const qint64 n = p.value(0).toLongLong(&ok);
    // A line must be a number and an identifier, as in "3 abc"; the empty piece after the last
    // line break fails the test.
    if (ok && p.size() == 2 && n > 0) r.push_back({n, QString::fromLatin1(p[1])});
  }
  return r;
}

std::optional<QByteArray> CaixaPostal::busca(const InfoMensagem& m) {
  recusado_ = 0;
  if (!s_) return std::nullopt;
  if (conta_.protocolo == 1) {
    // PEEK fetches the message without marking it as read on the server.
    const std::optional<std::vector<Item>> itens = s_->imap("UID FETCH " + QByteArray::number(m.numero) + " BODY.PEEK[]");
    if (!itens) return std::nullopt;
    for (const Item& it : *itens) {
      // A server may slip in answers about other messages, or flags without text, so the UID and a
      // literal are both required.
      if (uiddalinha(it.linha) != m.numero || it.literais.empty()) continue;
      if (!it.linha.contains(" TOOBIG")) return it.literais.front();
      // recusado_ holds the size of a message refused for being too large, and 0 tells the caller
      // that nothing came for another reason.
      recusado_ = it.grande;
    }
    return std::nullopt;
  }
  const std::optional<QByteArray> tamanho = s_->pop("LIST " + QByteArray::number(m.numero));
  if (!tamanho) return std::nullopt;
  // "+OK 3 1200" gives 1200. A size that cannot be read gives 0: no progress is reported then, but
  // popvarias still applies the limit.
  const qint64 bytes = tamanho->split(' ').value(2).toLongLong();
  if (bytes > MaxMensagem) {
    recusado_ = bytes;
    return std::nullopt;
  }
  return s_->popvarias("RETR " + QByteArray::number(m.numero), MaxMensagem, bytes);
}

// Each result carries its index in ms, because a message may be missing from the answer and an
// IMAP server may answer in another order.
std::vector<std::pair<size_t, QByteArray>> CaixaPostal::cabecalhos(const std::vector<InfoMensagem>& ms) {
  std::vector<std::pair<size_t, QByteArray>> r;
  if (!s_ || ms.empty()) return r;
  if (conta_.protocolo != 1) {
    // TOP with 0 asks for the header and no body lines; a message whose command fails is left out
    // and the others still come.
    for (size_t i = 0; i < ms.size(); ++i)
      if (std::optional<QByteArray> h = s_->popvarias("TOP " + QByteArray::number(ms[i].numero) + " 0", 1024 * 1024))
        r.emplace_back(i, *h);
    return r;
  }
  QByteArray conjunto;
  QHash<qint64, size_t> indice;
  for (size_t i = 0; i < ms.size(); ++i) {
    if (!conjunto.isEmpty()) conjunto += ',';
    conjunto += QByteArray::number(ms[i].numero);
    indice.insert(ms[i].numero, i);
  }
  // One command fetches the headers of the whole set, and indice leads from the UID in each answer
  // back to its place in ms.
  const std::optional<std::vector<Item>> itens = s_->imap("UID FETCH " + conjunto + " (UID BODY.PEEK[HEADER])", 1024 * 1024);
  if (!itens) return r;
  for (const Item& it : *itens) {
    const qint64 uid = uiddalinha(it.linha);
    if (indice.contains(uid) && !it.literais.empty()) r.emplace_back(indice.value(uid), it.literais.front());
  }
  return r;
}

bool CaixaPostal::apaga(const InfoMensagem& m) {
  if (!s_) return false;
  if (conta_.protocolo == 1) {
    // Only noted here, so true does not mean the server has agreed; encerra sends the deletions.
    apagar_.push_back(m.numero);
    return true;
  }
  // Asks for the identifier again before deleting, since the number alone says nothing about which
  // message it was when the list came from an earlier session.
  const std::optional<QByteArray> l = s_->pop("UIDL " + QByteArray::number(m.numero));
  if (!l || l->trimmed().split(' ').value(2) != m.UIDL.toLatin1()) return false;
  return s_->pop("DELE " + QByteArray::number(m.numero)).has_value();
}

void CaixaPostal::encerra() {
  if (!s_) return;
  if (evento) evento(EventoCaixa::Saindo);
  if (conta_.protocolo == 1) {
    if (!apagar_.empty()) {
      QByteArray conjunto;
      for (qint64 uid : apagar_) conjunto += (conjunto.isEmpty() ? "" : ",") + QByteArray::number(uid);
      // UID EXPUNGE removes just these messages, but not every server has it; when it is refused,
      // plain EXPUNGE is sent, which removes whatever is flagged deleted in the folder. Nothing is
      // expunged if the flags could not be stored.
      if (s_->imap("UID STORE " + conjunto + " +FLAGS.SILENT (\\Deleted)") && !s_->imap("UID EXPUNGE " + conjunto))
        s_->imap("EXPUNGE");
    }
    apagar_.clear();
    s_->imap("LOGOUT");
  } else {
    // A POP3 server carries out the DELEs of the session only on QUIT.
    s_->pop("QUIT");
  }
  s_.reset();
}

void CaixaPostal::desiste() {
  if (!s_) return;
  // Emptied so that a later session on this object does not send UIDs noted in this one.
  apagar_.clear();
  // The connection is cut under the session: without QUIT a POP3 server
  // undoes its DELEs, and no IMAP flag was stored yet. Nothing libcurl
  // says on its way out reaches the server.
  if (s_->sock != CURL_SOCKET_BAD) ::shutdown(s_->sock, SHUT_RDWR);
  s_.reset();
}

}  // namespace mail
