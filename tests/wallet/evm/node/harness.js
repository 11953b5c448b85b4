// Local EVM node for the wallet tests.
//
// Starts a ganache chain (chain id 1337) on 127.0.0.1 at a port the system picks, compiles the
// test contracts with solc, and prints one JSON line {"ready": true, "rpcUrl": ..., ...} on
// standard output. Then it answers one JSON command per line on standard input with one JSON line
// on standard output, so the tests can set up state and check results independently of the code
// under test. It exits when standard input closes.
"use strict";

const fs = require("fs");
const path = require("path");
const readline = require("readline");
const ganache = require("ganache");
const solc = require("solc");

function compile() {
    const sources = {};
    for (const name of ["TestToken.sol", "TestBoundAccount.sol"]) {
        sources[name] = { content: fs.readFileSync(path.join(__dirname, "contracts", name), "utf8") };
    }
    const input = {
        language: "Solidity",
        sources,
        settings: {
            evmVersion: "paris",
            optimizer: { enabled: true, runs: 200 },
            outputSelection: { "*": { "*": ["evm.bytecode.object"] } },
        },
    };
    const output = JSON.parse(solc.compile(JSON.stringify(input)));
    const errors = (output.errors || []).filter((e) => e.severity === "error");
    if (errors.length > 0) {
        throw new Error(errors.map((e) => e.formattedMessage).join("\n"));
    }
    return {
        token: "0x" + output.contracts["TestToken.sol"].TestToken.evm.bytecode.object,
        account: "0x" + output.contracts["TestBoundAccount.sol"].TestBoundAccount.evm.bytecode.object,
    };
}

// ABI words for constructor arguments (all static types).
function word(value) {
    let hex;
    if (typeof value === "boolean") hex = value ? "1" : "0";
    else if (typeof value === "string" && value.startsWith("0x")) hex = value.slice(2).toLowerCase();
    else hex = BigInt(value).toString(16);
    if (hex.length > 64) throw new Error("value too wide for one ABI word: " + value);
    return hex.padStart(64, "0");
}

async function main() {
    const bytecode = compile();
    const server = ganache.server({
        logging: { quiet: true },
        chain: { chainId: 1337 },
        wallet: { deterministic: true, totalAccounts: 3, defaultBalance: 1000000 },
        miner: { instamine: "eager" },
    });
    await new Promise((resolve, reject) => server.listen(0, "127.0.0.1", (err) => (err ? reject(err) : resolve())));
    const provider = server.provider;
    const rpc = (method, params = []) => provider.request({ method, params });
    const accounts = await rpc("eth_accounts");
    const funder = accounts[0];

    async function send(tx) {
        const hash = await rpc("eth_sendTransaction", [{ from: funder, gas: "0x7a1200", ...tx }]);
        const receipt = await rpc("eth_getTransactionReceipt", [hash]);
        if (!receipt || receipt.status !== "0x1") throw new Error("transaction failed: " + hash);
        return receipt;
    }

    const ops = {
        async deployToken(c) {
            const receipt = await send({ data: bytecode.token + word(c.decimals) + word(c.supply) });
            return { address: receipt.contractAddress };
        },
        async deployAccount(c) {
            const args = word(c.owner) + word(c.collection) + word(c.tokenId) +
                word(!!c.ownerReverts) + word(!!c.tokenReverts);
            const receipt = await send({ data: bytecode.account + args });
            return { address: receipt.contractAddress };
        },
        async fund(c) {
            await send({ to: c.to, value: "0x" + BigInt(c.wei).toString(16) });
            return {};
        },
        async tokenTransfer(c) {
            await send({ to: c.token, data: "0xa9059cbb" + word(c.to) + word(c.amount) });
            return {};
        },
        async balance(c) {
            return { wei: BigInt(await rpc("eth_getBalance", [c.address, "latest"])).toString() };
        },
        async tokenBalance(c) {
            const out = await rpc("eth_call", [{ to: c.token, data: "0x70a08231" + word(c.address) }, "latest"]);
            return { amount: BigInt(out).toString() };
        },
        async receipt(c) {
            const r = await rpc("eth_getTransactionReceipt", [c.hash]);
            if (!r) return { found: false };
            const tx = await rpc("eth_getTransactionByHash", [c.hash]);
            return {
                found: true,
                status: r.status,
                from: r.from,
                to: r.to,
                gasUsed: BigInt(r.gasUsed).toString(),
                gas: BigInt(tx.gas).toString(),
                gasPrice: BigInt(tx.gasPrice).toString(),
                value: BigInt(tx.value).toString(),
                input: tx.input,
                nonce: BigInt(tx.nonce).toString(),
            };
        },
        async gasPrice() {
            return { wei: BigInt(await rpc("eth_gasPrice")).toString() };
        },
        async nonce(c) {
            return { nonce: BigInt(await rpc("eth_getTransactionCount", [c.address, "latest"])).toString() };
        },
    };

    const port = server.address().port;
    process.stdout.write(JSON.stringify({ ready: true, rpcUrl: `http://127.0.0.1:${port}`, chainId: 1337, funder }) + "\n");

    const lines = readline.createInterface({ input: process.stdin });
    // Commands are answered strictly in order.
    let queue = Promise.resolve();
    lines.on("line", (line) => {
        queue = queue.then(async () => {
            let reply;
            try {
                const command = JSON.parse(line);
                const op = ops[command.op];
                if (!op) throw new Error("unknown op " + command.op);
                reply = { ok: true, ...(await op(command)) };
            } catch (e) {
                reply = { ok: false, error: String(e && e.message ? e.message : e) };
            }
            process.stdout.write(JSON.stringify(reply) + "\n");
        });
    });
    lines.on("close", () => {
        queue.then(() => server.close()).finally(() => process.exit(0));
    });
}

main().catch((e) => {
    process.stderr.write(String(e && e.stack ? e.stack : e) + "\n");
    process.exit(1);
});
