#!/usr/bin/env node
// socket.io 0.9 server for the socket client tests, on loopback only.
//
// Usage: node sio_peer.js [--tls CERT KEY] [--heartbeat SECONDS] [--refuse]
// Prints "PORT <n>" once it listens. What it does for a connected client:
//   message "close"        disconnects the client with a disconnect frame
//   message "drop"         closes the TCP connection without a frame
//   message "error"        sends an error frame
//   message "emit:<name>"  emits event <name> with {"from":"server"}
//   message "tell-others:<text>"  sends <text> to every other client, then
//                          answers the sender with the message "told"
//   any other message      is echoed back (JSON messages as JSON)
//   event "echo"           is emitted back with the same arguments
//   event "ack-me"         is acknowledged with its arguments
//   a client heartbeat     is answered with the event "heartbeat-seen"
// --refuse makes every handshake unauthorized.
'use strict';

const path = require('path');
const fs = require('fs');
const http = require('http');
const https = require('https');

const args = process.argv.slice(2);
const option = (name, count) => {
  const at = args.indexOf(name);
  return at < 0 ? null : args.slice(at + 1, at + 1 + count);
};

const tls = option('--tls', 2);
const heartbeat = option('--heartbeat', 1);

const server = tls
  ? https.createServer({ cert: fs.readFileSync(tls[0]), key: fs.readFileSync(tls[1]) })
  : http.createServer();

const io = require('socket.io').listen(server, { log: false });
io.set('transports', ['websocket']);
if (heartbeat) io.set('heartbeat interval', Number(heartbeat[0]));
if (args.includes('--refuse')) {
  io.set('authorization', (data, accept) => accept(null, false));
}

// Report client heartbeats, which the server otherwise keeps to itself.
const Transport = require(path.join(path.dirname(require.resolve('socket.io')), 'lib', 'transport'));
const onMessage = Transport.prototype.onMessage;
Transport.prototype.onMessage = function (packet) {
  onMessage.call(this, packet);
  if (packet.type === 'heartbeat') {
    const socket = io.sockets.sockets[this.id];
    if (socket) socket.emit('heartbeat-seen');
  }
};

io.sockets.on('connection', (socket) => {
  socket.on('message', (data) => {
    if (data === 'close') {
      socket.disconnect();
    } else if (data === 'drop') {
      const transport = io.transports[socket.id];
      if (transport && transport.socket) transport.socket.destroy();
    } else if (data === 'error') {
      socket.packet({ type: 'error', reason: 'unauthorized', advice: 'reconnect' });
    } else if (typeof data === 'string' && data.startsWith('tell-others:')) {
      for (const other of io.sockets.clients()) {
        if (other.id !== socket.id) other.send(data.slice(12));
      }
      socket.send('told');
    } else if (typeof data === 'string' && data.startsWith('emit:')) {
      socket.emit(data.slice(5), { from: 'server' });
    } else if (typeof data === 'string') {
      socket.send(data);
    } else {
      socket.json.send(data);
    }
  });
  socket.on('echo', (...values) => socket.emit('echo', ...values));
  socket.on('ack-me', (...values) => {
    const ack = values.pop();
    if (typeof ack === 'function') ack(...values);
  });
});

server.listen(0, '127.0.0.1', () => {
  process.stdout.write('PORT ' + server.address().port + '\n');
});
process.on('SIGTERM', () => process.exit(0));
