#!/bin/sh
# Makes a certificate authority and certificates in DIR, each
# valid for DAYS days (2 when not given):
#   ca.pem                        the test CA (the trust file of TLS tests)
#   server.pem, server.key        signed by the CA for 127.0.0.1 and localhost
#   untrusted.pem, untrusted.key  self-signed, for the same names
set -eu
dir=$1
days=${2:-2}
mkdir -p "$dir"
cd "$dir"
names="subjectAltName=IP:127.0.0.1,DNS:localhost"
openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=shell test CA" \
  -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
  -keyout server.key -out server.csr 2>/dev/null
printf '%s\n' "$names" > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days "$days" \
  -extfile server.ext -out server.pem 2>/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=127.0.0.1" \
  -addext "$names" -keyout untrusted.key -out untrusted.pem 2>/dev/null
