<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>Revisar</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>La dirección no es válida para esta red</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>Introduce un importe válido</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>Saldo: %1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>Espera a la comisión de red</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>Saldo insuficiente</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>Saldo insuficiente para la comisión de red</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>Introduce un importe</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>Comisión de red</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>Ya se está enviando una transferencia desde esta cuenta</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>Introduce la contraseña de la cartera para enviar</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>Revisión</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>Enviando…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>La transacción se ha enviado a la red</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>Introduce la dirección de destino</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>Ver en el explorador</translation>
    </message>
</context>
</TS>
