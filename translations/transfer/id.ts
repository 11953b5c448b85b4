<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>Pratinjau</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>Alamat tidak valid untuk jaringan ini</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>Masukkan jumlah yang valid</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>Saldo: %1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>Cepat</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>Tunggu biaya jaringan</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>Lambat</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>Standar</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>Saldo tidak cukup</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>Saldo tidak cukup untuk biaya jaringan</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>Kirim</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>Jumlah</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>Masukkan jumlah</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>Biaya jaringan</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>Terkirim</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>Transfer dari akun ini sedang dikirim</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>Masukkan kata sandi dompet untuk mengirim</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>Tinjau</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>Mengirim…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>Transaksi telah dikirim ke jaringan</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>Ke</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>Masukkan alamat penerima</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>Lihat di explorer</translation>
    </message>
</context>
</TS>
