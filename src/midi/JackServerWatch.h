#pragma once

#include "midi/BoundedCalls.h"

#include <QStringList>

#include <jack/types.h>

#include <atomic>
#include <cstddef>
#include <string>

// A JACK server is a program of its own that can end, and run again, while
// the editor runs. Each server that runs has one client of ours that
// watches it: the server tells every client when it ends, and this one only
// listens. It has no ports and no process callback, so it is never in the
// server's cycle; the library's thread that takes the server's news runs
// from the client's opening on, activated or not, and hears the end. It
// also lists the server's ports, so that no client is made to look.
//
// One watch serves every port layer a MIDI session makes on that server:
// a Reset makes the layer anew and finds the same watch, so any number of
// Resets leaves the server the clients of a start. A new watch is opened
// only once the one held has heard its server end and a server runs again.
//
// Closing a client stops the library's thread that takes the server's news
// for it by cancelling it wherever it is, and that thread takes the news of
// every client that opens or closes on the server under a lock of the whole
// process: cancelled there, it leaves the lock held for good, and every
// later open or close of the process waits on it. The news of a client that
// opens or closes is on its way to every other client before that open or
// close returns; the server waits for the answers to some, but may give up
// after about two seconds, and not at all for the news of a client that
// closes: a thread not scheduled by then (a loaded machine, no real-time
// rights) takes it after the open or close has returned.
//
// That late news does harm of its own. The library keeps one table of the
// clients' wake-ups for the whole process, by the server's number of each
// client, and every client of the process that hears of one closing lets
// go of that number's wake-up. The server gives the number of a client that
// closed to the next that opens: when a client of ours opens under it and
// another client of the process hears of the old one's closing only then,
// the new client's wake-up is taken from under its running cycle, which
// then fails (the library takes the server for ended and frees every
// client of the process) or crashes.
//
// So a client of a port closes only once settleNews() has returned, and one
// of ours opens only once settleBeforeOpening() has: the server tells each
// client in its cycle of a new latency, and each watch of its own
// activation, and waits for the answers, which come after the news sent before, since a client takes its
// news one by one in the order sent. The editor's clients are opened and
// closed on one thread, one after the other, so none of our news can be
// under way as a client comes or goes. (News of another program's client
// that opens or closes in that instant still can: the library gives no way
// to wait out what the server has not sent yet.)
//
// A watch's client has no process callback: activated, it joins no cycle,
// so the activation only makes it answer. It is closed as its watch goes,
// once it has taken its news, unless a call to its server is held (the
// server hangs). Once its server has ended, the library itself closes and
// frees it, with every other client of the process, at the next client it
// opens. What a watch's thread sets outlives this object with it.
//
// The library frees them as soon as any one client's thread has heard its
// server end, told or not: the watch's own thread may hear it later, or
// never, and a client of another server of the process that ends sets it
// off too. Every client the process held is then gone under the watch and
// the layers, their server running or not. The library says so on its error
// line as it does it, on the thread that opens the client; from that line
// on, every server watched so far counts as ended, so that its client is
// asked nothing more and the layers let theirs go unclosed, and the next
// look opens a new watch (and the layers anew) if a server runs.
//
// The JACK library's own lines (five for every failed try to reach a server
// that is not there, and a verbose server's traffic from every client) go
// to the log's debug level, category "vaz8.midi.server"; the server's end
// and its return are told there once each, at the info level, which shows
// by default.
class JackServerWatch
{
  public:
    // One server that ran, as the client that watches it knows it.
    class Server
    {
      public:
        // Set by the library's thread as the server ends.
        // Or the library freed its client with every other of the process,
        // or the watch closed it as it went.
        bool ended() const;
        // The server's MIDI ports as "client:port", in the server's order:
        // those that send (what an input of ours reads) or those that take
        // (what an output of ours writes to). Empty once the server ended.
        QStringList ports(bool senders) const;
        // Whether the server's running graph connects the two ports: a
        // connection asked for joins it only at the start of a later cycle,
        // and a message the library moves into a port before then is lost.
        // Read from the server's shared state, never asked of the server, so
        // a server that hangs cannot hold it.
        bool connects(const QString &port, const QString &other) const;
        // The handle of the port of that name: the server's number of it,
        // the same for every client of the process; null when none is
        // listed.
        const void *portHandle(const QString &port) const;
        // Returns once every client of the server that is in its cycle has
        // taken the news the server sent it before: each of our port's
        // clients, so that one may be closed (see the class's comment).
        // Settles nothing while another settling waits on a server that
        // hangs.
        void settleNews() const;
        // The same, and every watch of the process on the server too, so
        // that a client of ours may open (see the class's comment).
        void settleBeforeOpening() const;
        // The frame time at the start of the server's cycle that runs now:
        // it moves on with each cycle, so it tells whether the server still
        // runs them. The watch is not in the cycle; the server's shared
        // state says it.
        jack_nframes_t cycleFrame() const;
        // The size of a MIDI port's buffer on the server: what one port
        // carries in a cycle.
        size_t midiPortBytes() const;

      private:
        friend class JackServerWatch;
        explicit Server(jack_client_t *client);
        // The library's own thread.
        static void onEnd(jack_status_t, const char *, void *server);
        void settle(bool watchesToo) const;
        // Makes this watch's client take the news sent to it so far.
        void takeNews() const;
        // Closes the client once it has taken its news; on the calls'
        // thread of the watch that goes.
        void close();

        jack_client_t *const client_;
        // The server the client reached: a settling tells the watches of
        // that server only.
        const std::string serverName_;
        std::atomic<bool> ended_{false};
        std::atomic<bool> closed_{false};
        // How many times the library had freed every client of the process
        // when this one opened (see the class's comment).
        const unsigned freedBefore_;
        bool endTold_ = false;
    };

    // Sends the JACK library's lines to the log (see above).
    JackServerWatch();
    ~JackServerWatch();
    JackServerWatch(const JackServerWatch &) = delete;
    JackServerWatch &operator=(const JackServerWatch &) = delete;

    // The server that runs now: the one watched while it has not ended,
    // else one a new watch reaches (named for the layers' client name). Null
    // when none runs: nothing is then left open and nothing is printed.
    // Null too while a server hangs: the new watch's opening is one of the
    // bounded calls (calls()).
    Server *running(const std::string &clientName);
    // Tells the log that the server ended, once for the server.
    static void tellEnded(Server &server);

    // Where the session's layers make every library call that asks a
    // server (opening or closing a client or a port, connecting, settling
    // the news): a server that hangs answers none, for as long as it hangs.
    // Each waits a bounded time; one given up on holds the thread, and
    // later calls are refused at once until it has ended (BoundedCalls).
    // Every client of the session opens and closes there, one after the
    // other.
    BoundedCalls &calls() { return calls_; }

  private:
    Server *current_ = nullptr;
    BoundedCalls calls_;
};
