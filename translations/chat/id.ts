<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Tombol bertindak atas permintaan agen; periksa sebelum mengonfirmasi.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Kirim pesan ke agen…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Kirim</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Hentikan</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Akun</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agen</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Konfirmasi</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Hubungkan dompet agen</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Hanya agen obrolan ini yang dapat meminta dompetnya</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Pesan</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>Pesan ini adalah transaksi dan tidak ditandatangani sebagai pesan</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Jaringan</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Kata sandi dompet</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Tandatangani pesan</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>Transaksi yang diminta agen tidak dapat disetujui di versi ini</translation>
    </message>
</context>
</TS>
