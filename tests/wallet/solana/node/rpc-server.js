#!/usr/bin/env node
// A Solana JSON-RPC endpoint for the wallet tests: a small HTTP server on 127.0.0.1 in front of
// the Solana runtime that litesvm runs in-process (the real System, SPL Token, Token-2022 and
// Associated Token Account programs). It answers the calls the wallet makes, plus "test_*"
// helpers that set up mints and token accounts through real transactions, read balances back
// and decode or derive things with @solana/web3.js v1 for byte-for-byte cross-checks.
//
// Prints one line "LISTENING <port>" on stdout once it accepts connections; exits on SIGTERM or
// when its standard input closes (so it never outlives the test that started it).

'use strict';

// After litesvm has run a program that makes cross-program invocations (the Associated Token
// Account program does), the process's floating-point state is no longer what V8 expects and the
// next garbage collection aborts with std::bad_alloc while it rehashes its allocation-site table
// (litesvm issue 171). Without pretenuring feedback V8 never builds that table.
require('v8').setFlagsFromString('--no-allocation-site-pretenuring');

const http = require('http');
const { LiteSVM } = require('litesvm');
const web3 = require('@solana/web3.js');
const spl = require('@solana/spl-token');
const bs58mod = require('bs58');
const bs58 = bs58mod.default || bs58mod;

const { PublicKey, Keypair, Transaction, VersionedTransaction, VersionedMessage, SystemProgram,
    TransactionInstruction, TransactionMessage } = web3;

const svm = new LiteSVM();
const payer = Keypair.generate();
svm.airdrop(payer.publicKey, 1000n * 1000000000n);

// litesvm cannot list accounts, so the server remembers every address it has seen (helpers and
// the static keys of executed transactions) and scans those for token-account queries.
const known = new Set();
// method -> {code, message} or {nullValue: true}: injected faults for error-path tests.
const faults = new Map();
let slot = 1;
// What sendTransaction received, as sent (for decoding in tests), and how often it was called.
let lastSent = null;
let sendCount = 0;

class RpcError extends Error {
    constructor(code, message, data) {
        super(message);
        this.code = code;
        this.data = data;
    }
}

function remember(key) {
    known.add(new PublicKey(key).toBase58());
}

function pubkey(text, what) {
    try {
        return new PublicKey(text);
    } catch (e) {
        throw new RpcError(-32602, `Invalid param: invalid ${what || 'pubkey'}`);
    }
}

const context = () => ({ slot, apiVersion: '2.0.0' });

function accountJsonBase64(account) {
    return {
        data: [Buffer.from(account.data).toString('base64'), 'base64'],
        executable: account.executable,
        lamports: Number(account.lamports),
        owner: account.owner.toBase58(),
        rentEpoch: 0,
        space: account.data.length,
    };
}

function tokenProgramName(owner) {
    if (owner.equals(spl.TOKEN_PROGRAM_ID))
        return 'spl-token';
    if (owner.equals(spl.TOKEN_2022_PROGRAM_ID))
        return 'spl-token-2022';
    return null;
}

function readU64(data, offset) {
    return Buffer.from(data).readBigUInt64LE(offset);
}

// The jsonParsed form of a token account as a validator renders it.
function parsedTokenAccount(address, account) {
    const data = Buffer.from(account.data);
    const mint = new PublicKey(data.subarray(0, 32));
    const owner = new PublicKey(data.subarray(32, 64));
    const amount = readU64(data, 64);
    const state = data[108];
    const isNative = data.readUInt32LE(109) === 1;
    const mintAccount = svm.getAccount(mint);
    const decimals = mintAccount ? mintAccount.data[44] : 0;
    const ui = Number(amount) / 10 ** decimals;
    return {
        pubkey: address,
        account: {
            data: {
                parsed: {
                    info: {
                        isNative,
                        mint: mint.toBase58(),
                        owner: owner.toBase58(),
                        state: state === 2 ? 'frozen' : 'initialized',
                        tokenAmount: {
                            amount: amount.toString(),
                            decimals,
                            uiAmount: ui,
                            uiAmountString: ui.toString(),
                        },
                    },
                    type: 'account',
                },
                program: tokenProgramName(account.owner),
                space: data.length,
            },
            executable: false,
            lamports: Number(account.lamports),
            owner: account.owner.toBase58(),
            rentEpoch: 0,
            space: data.length,
        },
    };
}

function tokenAccountsOf(owner, filter) {
    const out = [];
    for (const address of known) {
        const account = svm.getAccount(new PublicKey(address));
        if (!account || !tokenProgramName(account.owner) || account.data.length < 165)
            continue;
        const data = Buffer.from(account.data);
        // Token-2022 accounts longer than 165 bytes carry the account-type byte 2 at 165.
        if (data.length > 165 && data[165] !== 2)
            continue;
        if (!new PublicKey(data.subarray(32, 64)).equals(owner))
            continue;
        if (filter.mint && !new PublicKey(data.subarray(0, 32)).equals(filter.mint))
            continue;
        if (filter.programId && !account.owner.equals(filter.programId))
            continue;
        out.push(parsedTokenAccount(address, account));
    }
    return out;
}

function decodeWire(text, encoding) {
    if (typeof text !== 'string')
        throw new RpcError(-32602, 'Invalid params: invalid type: expected a string');
    try {
        if (encoding === 'base64') {
            const bytes = Buffer.from(text, 'base64');
            if (bytes.toString('base64').replace(/=+$/, '') !== text.replace(/=+$/, ''))
                throw new Error('bad base64');
            return bytes;
        }
        return Buffer.from(bs58.decode(text));
    } catch (e) {
        throw new RpcError(-32602, `invalid transaction: failed to decode ${encoding || 'base58'}`);
    }
}

function isVersioned(txBytes) {
    // Skip the compact-u16 signature count and the signatures; the message's first byte has its
    // top bit set for versioned messages.
    let count = 0;
    let shift = 0;
    let i = 0;
    for (;;) {
        const b = txBytes[i++];
        count |= (b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
        shift += 7;
    }
    return (txBytes[i + 64 * count] & 0x80) !== 0;
}

function execute(txBytes) {
    let tx;
    try {
        tx = VersionedTransaction.deserialize(txBytes);
    } catch (e) {
        throw new RpcError(-32602, `invalid transaction: ${e.message}`);
    }
    const result = isVersioned(txBytes)
        ? svm.inner.sendVersionedTransaction(txBytes)
        : svm.inner.sendLegacyTransaction(txBytes);
    if (typeof result.err === 'function') {
        const meta = result.meta();
        throw new RpcError(-32002, `Transaction simulation failed: ${JSON.stringify(result.err())}`,
            { err: result.err(), logs: meta.logs() });
    }
    for (const key of tx.message.staticAccountKeys)
        remember(key);
    slot += 1;
    // Every executed transaction moves the chain on, as a real cluster's blockhash does.
    svm.expireBlockhash();
    return bs58.encode(result.signature());
}

function executeWithPayer(instructions, signers) {
    const tx = new Transaction();
    tx.recentBlockhash = svm.latestBlockhash();
    tx.feePayer = payer.publicKey;
    tx.add(...instructions);
    tx.sign(payer, ...signers);
    return execute(tx.serialize());
}

function programId(name) {
    return name === 'token2022' ? spl.TOKEN_2022_PROGRAM_ID : spl.TOKEN_PROGRAM_ID;
}

function instructionJson(ix) {
    return {
        programIdIndex: ix.programIdIndex,
        accounts: Array.from(ix.accountKeyIndexes),
        data: Buffer.from(ix.data).toString('hex'),
    };
}

const handlers = {
    getBalance([address]) {
        const lamports = svm.getBalance(pubkey(address));
        return { context: context(), value: Number(lamports || 0n) };
    },

    getAccountInfo([address, config]) {
        const key = pubkey(address);
        if (config && config.encoding && config.encoding !== 'base64')
            throw new RpcError(-32602, 'only base64 is served here');
        const account = svm.getAccount(key);
        if (!account || (account.lamports === 0n && account.data.length === 0))
            return { context: context(), value: null };
        return { context: context(), value: accountJsonBase64(account) };
    },

    getTokenAccountsByOwner([owner, filter, config]) {
        const ownerKey = pubkey(owner);
        if (!filter || (!filter.mint && !filter.programId))
            throw new RpcError(-32602, 'Invalid params: missing mint or programId filter');
        if (!config || config.encoding !== 'jsonParsed')
            throw new RpcError(-32602, 'only jsonParsed is served here');
        const f = {};
        if (filter.mint)
            f.mint = pubkey(filter.mint, 'mint');
        if (filter.programId)
            f.programId = pubkey(filter.programId, 'program id');
        return { context: context(), value: tokenAccountsOf(ownerKey, f) };
    },

    getLatestBlockhash() {
        return { context: context(), value: { blockhash: svm.latestBlockhash(), lastValidBlockHeight: slot + 150 } };
    },

    getFeeForMessage([message]) {
        const bytes = decodeWire(message, 'base64');
        let parsed;
        try {
            parsed = VersionedMessage.deserialize(bytes);
        } catch (e) {
            throw new RpcError(-32602, `invalid message: ${e.message}`);
        }
        // 5000 lamports per signature, as the cluster charges without a priority fee.
        return { context: context(), value: 5000 * parsed.header.numRequiredSignatures };
    },

    getMinimumBalanceForRentExemption([length]) {
        if (!Number.isInteger(length) || length < 0)
            throw new RpcError(-32602, 'Invalid params: invalid length');
        return Number(svm.minimumBalanceForRentExemption(BigInt(length)));
    },

    sendTransaction([encoded, config]) {
        sendCount += 1;
        lastSent = { transaction: encoded, encoding: (config && config.encoding) || 'base58' };
        return execute(decodeWire(encoded, config && config.encoding));
    },

    requestAirdrop([address, lamports]) {
        const key = pubkey(address);
        const result = svm.airdrop(key, BigInt(lamports));
        if (!result || typeof result.err === 'function')
            throw new RpcError(-32000, 'airdrop failed');
        remember(key);
        return bs58.encode(result.signature());
    },

    // ---- test helpers ----

    // {method, code, message} makes later calls of that method fail with that JSON-RPC error;
    // {method, nullValue: true} makes it answer {context, value: null}; {method} clears it.
    test_setFault([spec]) {
        if (spec.code !== undefined || spec.nullValue)
            faults.set(spec.method, spec);
        else
            faults.delete(spec.method);
        return true;
    },

    // {decimals, program: "token"|"token2022"} -> mint address (authority: the server's payer).
    test_createMint([spec]) {
        const mint = Keypair.generate();
        const program = programId(spec.program);
        const lamports = Number(svm.minimumBalanceForRentExemption(BigInt(spl.MINT_SIZE)));
        executeWithPayer([
            SystemProgram.createAccount({ fromPubkey: payer.publicKey, newAccountPubkey: mint.publicKey,
                space: spl.MINT_SIZE, lamports, programId: program }),
            spl.createInitializeMint2Instruction(mint.publicKey, spec.decimals, payer.publicKey, null, program),
        ], [mint]);
        remember(mint.publicKey);
        return mint.publicKey.toBase58();
    },

    // {mint, owner, program} -> a new (non-associated) token account of owner.
    test_createTokenAccount([spec]) {
        const account = Keypair.generate();
        const program = programId(spec.program);
        const lamports = Number(svm.minimumBalanceForRentExemption(165n));
        executeWithPayer([
            SystemProgram.createAccount({ fromPubkey: payer.publicKey, newAccountPubkey: account.publicKey,
                space: 165, lamports, programId: program }),
            spl.createInitializeAccount3Instruction(account.publicKey, pubkey(spec.mint), pubkey(spec.owner), program),
        ], [account]);
        remember(account.publicKey);
        return account.publicKey.toBase58();
    },

    // {mint, owner, program} -> the owner's associated token account, created by the ATA program.
    test_createAssociatedAccount([spec]) {
        const program = programId(spec.program);
        const ata = spl.getAssociatedTokenAddressSync(pubkey(spec.mint), pubkey(spec.owner), true, program);
        executeWithPayer([spl.createAssociatedTokenAccountInstruction(payer.publicKey, ata, pubkey(spec.owner),
            pubkey(spec.mint), program)], []);
        remember(ata);
        return ata.toBase58();
    },

    // {mint, account, amount, program}
    test_mintTo([spec]) {
        executeWithPayer([spl.createMintToInstruction(pubkey(spec.mint), pubkey(spec.account), payer.publicKey,
            BigInt(spec.amount), [], programId(spec.program))], []);
        return true;
    },

    // -> {count, last: {transaction, encoding} | null}: what sendTransaction has received.
    test_sent() {
        return { count: sendCount, last: lastSent };
    },

    // {account} -> the token amount (decimal text) or null when there is no token account.
    test_tokenAmount([spec]) {
        const account = svm.getAccount(pubkey(spec.account));
        if (!account || !tokenProgramName(account.owner))
            return null;
        return readU64(account.data, 64).toString();
    },

    // {account} -> {owner, lamports, length} or null.
    test_account([spec]) {
        const account = svm.getAccount(pubkey(spec.account));
        if (!account)
            return null;
        return { owner: account.owner.toBase58(), lamports: Number(account.lamports), length: account.data.length };
    },

    // {address, owner, lamports, dataHex}: places an account directly (for an address owned by some
    // other program).
    test_setAccount([spec]) {
        svm.setAccount(pubkey(spec.address), {
            executable: false,
            owner: pubkey(spec.owner),
            lamports: spec.lamports,
            data: Buffer.from(spec.dataHex || '', 'hex'),
        });
        remember(spec.address);
        return true;
    },

    // {transaction, encoding}: how web3.js v1 reads a serialized transaction.
    test_decodeTransaction([spec]) {
        const bytes = decodeWire(spec.transaction, spec.encoding);
        const tx = VersionedTransaction.deserialize(bytes);
        const m = tx.message;
        const out = {
            version: m.version,
            signatures: tx.signatures.map((s) => bs58.encode(s)),
            header: m.header,
            accountKeys: m.staticAccountKeys.map((k) => k.toBase58()),
            recentBlockhash: m.recentBlockhash,
            instructions: m.compiledInstructions.map(instructionJson),
            addressTableLookups: (m.addressTableLookups || []).map((l) => ({
                accountKey: l.accountKey.toBase58(),
                writableIndexes: Array.from(l.writableIndexes),
                readonlyIndexes: Array.from(l.readonlyIndexes),
            })),
            messageHex: Buffer.from(m.serialize()).toString('hex'),
        };
        out.signaturesValid = tx.signatures.map((sig, i) => {
            const { ed25519 } = require('@noble/curves/ed25519');
            try {
                return ed25519.verify(sig, m.serialize(), m.staticAccountKeys[i].toBytes());
            } catch (e) {
                return false;
            }
        });
        if (m.version === 'legacy') {
            // The classic Transaction API as well, which re-derives the order of the accounts.
            const legacy = Transaction.from(bytes);
            out.legacyReserializedHex = Buffer.from(legacy.compileMessage().serialize()).toString('hex');
        }
        return out;
    },

    // {payer, recentBlockhash, instructions: [{programId, keys: [{pubkey, isSigner, isWritable}], dataHex}]}
    // -> the legacy message web3.js compiles, as hex.
    test_compileLegacy([spec]) {
        const tx = new Transaction();
        tx.feePayer = pubkey(spec.payer);
        tx.recentBlockhash = spec.recentBlockhash;
        for (const ix of spec.instructions) {
            tx.add(new TransactionInstruction({
                programId: pubkey(ix.programId),
                keys: ix.keys.map((k) => ({ pubkey: pubkey(k.pubkey), isSigner: k.isSigner, isWritable: k.isWritable })),
                data: Buffer.from(ix.dataHex, 'hex'),
            }));
        }
        return Buffer.from(tx.compileMessage().serialize()).toString('hex');
    },

    // {payer, recentBlockhash, version: "legacy"|0, instructions as above, extraSignatures: n}
    // -> a serialized transaction (Base58) with zeroed or random signatures, as a dapp hands it over.
    test_buildTransaction([spec]) {
        const message = new TransactionMessage({
            payerKey: pubkey(spec.payer),
            recentBlockhash: spec.recentBlockhash,
            instructions: spec.instructions.map((ix) => new TransactionInstruction({
                programId: pubkey(ix.programId),
                keys: ix.keys.map((k) => ({ pubkey: pubkey(k.pubkey), isSigner: k.isSigner, isWritable: k.isWritable })),
                data: Buffer.from(ix.dataHex, 'hex'),
            })),
        });
        const compiled = spec.version === 0 ? message.compileToV0Message() : message.compileToLegacyMessage();
        const tx = new VersionedTransaction(compiled);
        if (spec.randomSignatures)
            tx.signatures = tx.signatures.map(() => Keypair.generate().secretKey.subarray(0, 64));
        return bs58.encode(tx.serialize());
    },

    // {owner, mint, program} -> associated token address as web3/spl-token derive it.
    test_findAssociated([spec]) {
        return spl.getAssociatedTokenAddressSync(pubkey(spec.mint), pubkey(spec.owner), true,
            programId(spec.program)).toBase58();
    },

    // {seedsHex: [...], programId} -> {address, bump} of findProgramAddressSync, plus whether
    // createProgramAddressSync accepts the seeds without a bump.
    test_findProgramAddress([spec]) {
        const seeds = spec.seedsHex.map((s) => Buffer.from(s, 'hex'));
        const program = pubkey(spec.programId);
        const [address, bump] = PublicKey.findProgramAddressSync(seeds, program);
        let direct = null;
        try {
            direct = PublicKey.createProgramAddressSync(seeds, program).toBase58();
        } catch (e) {
            direct = null;
        }
        return { address: address.toBase58(), bump, direct };
    },

    // {keyHex} -> whether the 32 bytes decompress to a curve point.
    test_isOnCurve([spec]) {
        return PublicKey.isOnCurve(Buffer.from(spec.keyHex, 'hex'));
    },
};

function answer(request) {
    const id = request && request.id !== undefined ? request.id : null;
    if (!request || request.jsonrpc !== '2.0' || typeof request.method !== 'string')
        return { jsonrpc: '2.0', id, error: { code: -32600, message: 'Invalid request' } };
    const handler = handlers[request.method];
    if (!handler)
        return { jsonrpc: '2.0', id, error: { code: -32601, message: 'Method not found' } };
    const fault = faults.get(request.method);
    if (fault && fault.nullValue)
        return { jsonrpc: '2.0', id, result: { context: context(), value: null } };
    if (fault)
        return { jsonrpc: '2.0', id, error: { code: fault.code, message: fault.message || 'injected failure' } };
    try {
        const params = Array.isArray(request.params) ? request.params : [];
        return { jsonrpc: '2.0', id, result: handler(params) };
    } catch (e) {
        if (e instanceof RpcError) {
            const error = { code: e.code, message: e.message };
            if (e.data !== undefined)
                error.data = e.data;
            return { jsonrpc: '2.0', id, error };
        }
        return { jsonrpc: '2.0', id, error: { code: -32603, message: `Internal error: ${e.message}` } };
    }
}

const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
        let body;
        try {
            const request = JSON.parse(Buffer.concat(chunks).toString('utf8'));
            body = Array.isArray(request) ? request.map(answer) : answer(request);
        } catch (e) {
            body = { jsonrpc: '2.0', id: null, error: { code: -32700, message: 'Parse error' } };
        }
        const text = JSON.stringify(body, (k, v) => (typeof v === 'bigint' ? v.toString() : v));
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(text);
    });
});

server.listen(0, '127.0.0.1', () => {
    process.stdout.write(`LISTENING ${server.address().port}\n`);
});

const stop = () => server.close(() => process.exit(0));
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
