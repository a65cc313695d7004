// The real-time peer of the tests and the demo shop: a socket.io v4 server on 127.0.0.1 that records what it
// receives and does what the test tells it on stdin.
//
//   node server.js --port N [--ping-interval MS] [--ping-timeout MS]
//
// Port 0 takes a free port. Plain lines report the server's own state ("listening N",
// "stopped"); every record of what a client did is one JSON object on one line:
//   {"kind":"connect","id":..,"transport":"websocket","protocol":4}
//   {"kind":"event","id":..,"event":"shopId","args":["42"],"ack":false}
//   {"kind":"pong","id":..}
//   {"kind":"disconnect","id":..,"reason":"client namespace disconnect"}
//
// Commands, one per line on stdin:
//   emit <event> [json]   emit to every client, with the JSON value as its one argument
//   drop                  close every client's transport (no namespace disconnect): clients
//                         are expected to reconnect
//   kick                  disconnect every client from the namespace (server-side disconnect)
//   raw <text>            send <text> as one raw WebSocket text frame to every client
//   stop                  close every connection and stop listening ("stopped")
//   start                 listen again on the same port ("listening N")
//   quit                  end the process (so does the end of stdin)
//
// Every event sent with an acknowledgement is answered with its own arguments, except events
// named "noReply", which are never answered.
"use strict";

const http = require("http");
const readline = require("readline");
const { Server } = require("socket.io");

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) return fallback;
  const value = Number(process.argv[at + 1]);
  return Number.isInteger(value) && value >= 0 ? value : fallback;
}

let port = option("--port", 3001);
const pingInterval = option("--ping-interval", 25000);
const pingTimeout = option("--ping-timeout", 20000);

let httpServer = null;
let io = null;

function record(entry) {
  process.stdout.write(JSON.stringify(entry) + "\n");
}

function say(line) {
  process.stdout.write(line + "\n");
}

function start() {
  if (httpServer) return;
  httpServer = http.createServer();
  io = new Server(httpServer, {
    transports: ["websocket"],
    pingInterval,
    pingTimeout,
    serveClient: false,
  });
  io.on("connection", (socket) => {
    record({
      kind: "connect",
      id: socket.id,
      nsp: socket.nsp.name,
      transport: socket.conn.transport.name,
      protocol: socket.conn.protocol,
      query: socket.handshake.query,
    });
    socket.conn.on("packet", (packet) => {
      if (packet.type === "pong") record({ kind: "pong", id: socket.id });
    });
    socket.onAny((event, ...args) => {
      const ack = args.length && typeof args[args.length - 1] === "function" ? args.pop() : null;
      record({ kind: "event", id: socket.id, event, args, ack: ack !== null });
      if (ack && event !== "noReply") ack(...args);
    });
    socket.on("disconnect", (reason) => record({ kind: "disconnect", id: socket.id, reason }));
  });
  httpServer.on("error", (error) => {
    say("error " + error.message);
    process.exit(1);
  });
  httpServer.listen(port, "127.0.0.1", () => {
    port = httpServer.address().port;
    say("listening " + port);
  });
}

function stop() {
  if (!httpServer) {
    say("stopped");
    return;
  }
  const closing = io;
  httpServer = null;
  io = null;
  // io.close() ends every client's connection and the listener with it.
  closing.close(() => say("stopped"));
}

function eachSocket(action) {
  if (!io) return 0;
  const sockets = [...io.of("/").sockets.values()];
  sockets.forEach(action);
  return sockets.length;
}

function run(line) {
  const space = line.indexOf(" ");
  const command = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? "" : line.slice(space + 1);
  switch (command) {
    case "emit": {
      const gap = rest.indexOf(" ");
      const event = gap < 0 ? rest : rest.slice(0, gap);
      const text = gap < 0 ? "" : rest.slice(gap + 1);
      let args = [];
      try {
        if (text) args = [JSON.parse(text)];
      } catch (error) {
        say("error bad json " + error.message);
        return;
      }
      const count = io ? io.of("/").sockets.size : 0;
      if (io) io.emit(event, ...args);
      say("emitted " + event + " " + count);
      return;
    }
    case "drop":
      say("dropped " + eachSocket((socket) => socket.conn.close()));
      return;
    case "kick":
      say("kicked " + eachSocket((socket) => socket.disconnect(true)));
      return;
    case "raw":
      say("sent " + eachSocket((socket) => socket.conn.transport.socket.send(rest)));
      return;
    case "stop":
      stop();
      return;
    case "start":
      start();
      return;
    case "quit":
      process.exit(0);
      return;
    case "":
      return;
    default:
      say("error unknown command " + command);
  }
}

const input = readline.createInterface({ input: process.stdin });
input.on("line", (line) => run(line.replace(/\r$/, "")));
input.on("close", () => process.exit(0));

start();
