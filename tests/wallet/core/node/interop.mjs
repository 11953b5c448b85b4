// Cross-checks the wallet core against reference libraries on random inputs: BIP39 mnemonics and
// seeds, EVM accounts at m/44'/60'/0'/0/i, Solana accounts at m/44'/501'/i'/0', EIP-191 and EIP-712
// signatures, Ed25519 message signatures and keystore documents in both directions.
// usage: node interop.mjs <path of wallet_core_interop_tool>
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import {
  Mnemonic, HDNodeWallet, Wallet, TypedDataEncoder, hashMessage, keccak256, toUtf8Bytes,
  encryptKeystoreJsonSync, decryptKeystoreJsonSync, getAddress, computeAddress,
} from 'ethers';
import { Keypair, PublicKey } from '@solana/web3.js';
import { HDKey } from 'micro-ed25519-hdkey';
import { ed25519 } from '@noble/curves/ed25519';

const tool = process.argv[2];
if (!tool) {
  console.error('usage: node interop.mjs <wallet_core_interop_tool>');
  process.exit(2);
}
const ACCOUNT_CASES = Number(process.env.QUORVEL_INTEROP_CASES ?? 300);
const SIGN_CASES = Number(process.env.QUORVEL_INTEROP_SIGN_CASES ?? 200);
const KEYSTORE_CASES = Number(process.env.QUORVEL_INTEROP_KEYSTORE_CASES ?? 20);

const hex = (bytes) => Buffer.from(bytes).toString('hex');
const randomHex = (n) => crypto.randomBytes(n).toString('hex');
const randInt = (n) => crypto.randomInt(n);
const pick = (list) => list[randInt(list.length)];
const strip0x = (s) => (s.startsWith('0x') ? s.slice(2) : s);

function randomText() {
  const alphabet = ['a', 'b', 'Z', ' ', '7', '\n', 'é', '€', '中', '😀', '"', '\\', '/', '\t', 'x'];
  let s = '';
  const len = randInt(40);
  for (let i = 0; i < len; ++i) s += pick(alphabet);
  return s;
}

function randomIndex() {
  const r = randInt(10);
  if (r === 0) return pick([0, 2147483647]);
  if (r < 5) return randInt(1000);
  return randInt(2147483648);
}

// The message byte rule of the wallet requests, written independently.
function messageBytes(param) {
  const trimmed = param.replace(/^[ \t\n\r\f\v]+|[ \t\n\r\f\v]+$/g, '');
  const digits = trimmed.startsWith('0x') ? trimmed.slice(2) : trimmed;
  if (trimmed.length > 0 && /^[0-9a-fA-F]*$/.test(digits)) {
    const out = [];
    for (let i = 0; i < digits.length; i += 2) out.push(parseInt(digits.slice(i, i + 2), 16));
    return Uint8Array.from(out);
  }
  return toUtf8Bytes(param);
}

// ---- random typed data ---------------------------------------------------------------------
const ATOMS = ['string', 'address', 'bool', 'bytes', 'uint8', 'uint64', 'uint256', 'int8', 'int32', 'int256',
  'bytes1', 'bytes4', 'bytes32'];

function randomAtomValue(type) {
  if (type === 'string') return randomText();
  if (type === 'address') {
    const a = '0x' + randomHex(20);
    return randInt(2) ? getAddress(a) : a;
  }
  if (type === 'bool') return randInt(2) === 1;
  if (type === 'bytes') return '0x' + randomHex(randInt(40));
  let m = /^bytes(\d+)$/.exec(type);
  if (m) return '0x' + randomHex(Number(m[1]));
  m = /^(u?)int(\d+)$/.exec(type);
  const bits = BigInt(m[2]);
  let v = BigInt('0x' + randomHex(Number(bits) / 8)) >> BigInt(randInt(Number(bits)));
  if (!m[1]) {
    v -= 1n << (bits - 1n);
    if (v >= (1n << (bits - 1n))) v = (1n << (bits - 1n)) - 1n;
  }
  if (v >= 0n && v < 1000n && randInt(2)) return Number(v);
  return randInt(4) === 0 && v >= 0n ? '0x' + v.toString(16) : v.toString();
}

function randomTypedData() {
  const names = ['Mail', 'Person', 'Group', 'Asset', 'Order'].sort(() => randInt(3) - 1);
  const count = 1 + randInt(3);
  const structs = names.slice(0, count);
  const types = {};
  for (let k = count - 1; k >= 0; --k) {
    const fields = [];
    const nFields = 1 + randInt(5);
    for (let f = 0; f < nFields; ++f) {
      let type = pick(ATOMS);
      if (k + 1 < count && randInt(4) === 0) type = structs[k + 1 + randInt(count - k - 1)];
      const arr = randInt(6);
      if (arr === 0) type += '[]';
      else if (arr === 1) type += '[2]';
      fields.push({ name: `f${f}`, type });
    }
    types[structs[k]] = fields;
  }
  // Every struct but the first is referenced by an earlier one, so the first is the only root.
  for (let j = 1; j < count; ++j) {
    const referenced = structs.slice(0, j).some((s) => types[s].some((f) => f.type.replace(/\[.*$/, '') === structs[j]));
    if (!referenced) types[structs[randInt(j)]].push({ name: `ref${j}`, type: structs[j] });
  }
  const valueOf = (type, depth) => {
    const arr = /^(.*)\[(\d*)\]$/.exec(type);
    if (arr) {
      const len = arr[2] === '' ? randInt(3) : Number(arr[2]);
      return Array.from({ length: len }, () => valueOf(arr[1], depth + 1));
    }
    if (types[type]) {
      const obj = {};
      for (const f of types[type]) obj[f.name] = valueOf(f.type, depth + 1);
      return obj;
    }
    return randomAtomValue(type);
  };
  const domain = { name: randomText() };
  const domainType = [{ name: 'name', type: 'string' }];
  if (randInt(2)) { domain.version = String(randInt(10)); domainType.push({ name: 'version', type: 'string' }); }
  if (randInt(2)) { domain.chainId = 1 + randInt(100000); domainType.push({ name: 'chainId', type: 'uint256' }); }
  if (randInt(2)) { domain.verifyingContract = getAddress('0x' + randomHex(20)); domainType.push({ name: 'verifyingContract', type: 'address' }); }
  if (randInt(2)) { domain.salt = '0x' + randomHex(32); domainType.push({ name: 'salt', type: 'bytes32' }); }
  const message = valueOf(structs[0], 0);
  return { types, domain, domainType, primaryType: structs[0], message };
}

// ---- build the requests ----------------------------------------------------------------------
const requests = [];
const checks = [];

for (let i = 0; i < ACCOUNT_CASES; ++i) {
  const entropy = randomHex(pick([16, 20, 24, 28, 32]));
  const index = randomIndex();
  requests.push({ kind: 'accounts', entropy, index });
  checks.push((answer) => {
    const phrase = Mnemonic.fromEntropy('0x' + entropy).phrase;
    const evm = HDNodeWallet.fromPhrase(phrase, '', `m/44'/60'/0'/0/${index}`);
    const seed = Mnemonic.fromPhrase(phrase).computeSeed();
    const node = HDKey.fromMasterSeed(strip0x(seed)).derive(`m/44'/501'/${index}'/0'`);
    const kp = Keypair.fromSeed(node.privateKey);
    return [
      ['mnemonic', answer.mnemonic, phrase],
      ['evm address', answer.evmAddress, evm.address],
      ['evm key', answer.evmKey, strip0x(evm.privateKey)],
      ['solana address', answer.solAddress, kp.publicKey.toBase58()],
      ['solana secret', answer.solSecret, hex(kp.secretKey)],
      ['evm path', answer.evmPath, `m/44'/60'/0'/0/${index}`],
      ['solana path', answer.solPath, `m/44'/501'/${index}'/0'`],
    ].map(([what, ours, theirs]) => ({ what: `${what} (entropy ${entropy}, index ${index})`, ours, theirs }));
  });
}

for (let i = 0; i < SIGN_CASES; ++i) {
  const key = '0x' + randomHex(32);
  const kind = randInt(3);
  const message = kind === 0 ? randomText() : kind === 1 ? '0x' + randomHex(randInt(50)) : randomHex(1 + randInt(20)).slice(randInt(2));
  requests.push({ kind: 'personal', key: strip0x(key), message });
  checks.push((answer) => {
    const bytes = messageBytes(message);
    const wallet = new Wallet(key);
    return [
      { what: `personal bytes of ${JSON.stringify(message)}`, ours: answer.bytes, theirs: hex(bytes) },
      { what: `personal hash of ${JSON.stringify(message)}`, ours: answer.hash, theirs: strip0x(hashMessage(bytes)) },
      { what: `personal signature of ${JSON.stringify(message)}`, ours: answer.signature, theirs: strip0x(wallet.signMessageSync(bytes)) },
    ];
  });

  const typed = randomTypedData();
  const document = { types: { EIP712Domain: typed.domainType, ...typed.types }, primaryType: typed.primaryType, domain: typed.domain, message: typed.message };
  const typedText = JSON.stringify(document);
  requests.push({ kind: 'typed', key: strip0x(key), typedData: typedText });
  checks.push((answer) => {
    const hash = TypedDataEncoder.hash(typed.domain, typed.types, typed.message);
    const signature = new Wallet(key).signingKey.sign(hash).serialized;
    return [
      { what: `typed hash of ${typedText}`, ours: answer.hash, theirs: strip0x(hash) },
      { what: `typed signature of ${typedText}`, ours: answer.signature, theirs: strip0x(signature) },
    ];
  });

  const seed = crypto.randomBytes(32);
  const kp = Keypair.fromSeed(seed);
  const solMessage = randomHex(randInt(100));
  requests.push({ kind: 'solanaSign', secret: hex(kp.secretKey), message: solMessage });
  checks.push((answer) => {
    const theirs = hex(ed25519.sign(Buffer.from(solMessage, 'hex'), seed));
    const verifies = answer.signature
      ? ed25519.verify(Buffer.from(answer.signature, 'hex'), Buffer.from(solMessage, 'hex'), new PublicKey(kp.publicKey).toBytes())
      : false;
    return [
      { what: `ed25519 signature of ${solMessage}`, ours: answer.signature, theirs },
      { what: `ed25519 signature verifies for ${solMessage}`, ours: verifies, theirs: true },
    ];
  });
}

const keystoreInputs = [];
for (let i = 0; i < KEYSTORE_CASES; ++i) {
  // 32 bytes of entropy, which the reference reads as a private key.
  const entropy = randomHex(32);
  const password = randomText();
  const index = randomIndex();
  const evmKey = randomHex(32);
  const solKey = randomHex(64);
  const addresses = [`eip155:${getAddress('0x' + randomHex(20))}`, `solana:${Keypair.generate().publicKey.toBase58()}`];
  requests.push({ kind: 'keystoreWrite', entropy, password, index, timestamp: 1700000000 + i, keys: [evmKey, solKey], addresses });
  checks.push((answer) => {
    const doc = JSON.parse(answer.json);
    const results = [];
    results.push({ what: 'document form', ours: /^\{"id":"[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}","timestamp":\d+,"derivations":\[\{"index":\d+,"addresses":\[[^\]]*\],"ciphertexts":\["[0-9a-f]{64}","[0-9a-f]{128}"\]\}\],"crypto":\{"ciphertext":"[0-9a-f]{64}","cipherparams":\{"iv":"[0-9a-f]{32}"\},"kdf":"scrypt","kdfparams":\{"salt":"[0-9a-f]{64}","dklen":32,"n":2048,"p":1,"r":6\},"mac":"[0-9a-f]{64}","cipher":"aes-128-ctr"\}\}$/.test(answer.json), theirs: true });
    // The crypto section is Web3 Secret Storage v3: the reference decrypts it as a private key.
    const v3 = { version: 3, id: doc.id.toLowerCase(), crypto: doc.crypto };
    let decrypted;
    try {
      decrypted = strip0x(decryptKeystoreJsonSync(JSON.stringify(v3), password).privateKey);
    } catch (e) {
      decrypted = `error: ${e.message}`;
    }
    results.push({ what: `reference decrypts our keystore (password ${JSON.stringify(password)})`, ours: decrypted, theirs: entropy });
    // Per-index keys: AES-128-CTR under Keccak-256 of "<ID>-<index>".
    const material = Buffer.from(strip0x(keccak256(toUtf8Bytes(`${doc.id}-${index}`))), 'hex');
    const d = doc.derivations[0];
    const plain = d.ciphertexts.map((c) => {
      const decipher = crypto.createDecipheriv('aes-128-ctr', material.subarray(0, 16), material.subarray(16, 32));
      return hex(Buffer.concat([decipher.update(Buffer.from(c, 'hex')), decipher.final()]));
    });
    results.push({ what: 'stored evm key', ours: plain[0], theirs: evmKey });
    results.push({ what: 'stored solana key', ours: plain[1], theirs: solKey });
    results.push({ what: 'stored addresses', ours: JSON.stringify(d.addresses), theirs: JSON.stringify(addresses) });
    results.push({ what: 'stored index', ours: d.index, theirs: index });
    return results;
  });
  keystoreInputs.push({ entropy, password });
}

// The other direction: documents whose crypto section the reference wrote.
for (const { password } of keystoreInputs.slice(0, 5)) {
  const key = '0x' + randomHex(32);
  const json = encryptKeystoreJsonSync({ address: computeAddress(key), privateKey: key }, password, { scrypt: { N: 2048, r: 6, p: 1 } });
  // The reference names the section "Crypto"; our documents always say "crypto".
  const theirs = JSON.parse(json);
  const ours = JSON.stringify({ id: theirs.id.toUpperCase(), timestamp: 1, crypto: theirs.crypto ?? theirs.Crypto });
  requests.push({ kind: 'keystoreRead', json: ours, password });
  checks.push((answer) => [{ what: 'we decrypt the reference keystore', ours: answer.entropy, theirs: strip0x(key) }]);
  requests.push({ kind: 'keystoreRead', json: ours, password: password + 'x' });
  checks.push((answer) => [{ what: 'wrong password on the reference keystore', ours: answer.error, theirs: 6 }]);
}

// ---- run and compare -------------------------------------------------------------------------
const output = execFileSync(tool, [], { input: JSON.stringify(requests), maxBuffer: 256 << 20 }).toString();
const answers = JSON.parse(output);
if (answers.length !== requests.length) {
  console.error(`expected ${requests.length} answers, got ${answers.length}`);
  process.exit(1);
}
let passed = 0;
let failed = 0;
answers.forEach((answer, i) => {
  if (answer.error !== undefined && requests[i].kind !== 'keystoreRead') {
    ++failed;
    if (failed <= 10) console.error(`request ${JSON.stringify(requests[i]).slice(0, 300)} failed: ${answer.error}`);
    return;
  }
  for (const { what, ours, theirs } of checks[i](answer)) {
    if (ours === theirs) {
      ++passed;
    } else {
      ++failed;
      if (failed <= 10) console.error(`MISMATCH ${what.slice(0, 400)}\n  ours:   ${ours}\n  theirs: ${theirs}`);
    }
  }
});
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
