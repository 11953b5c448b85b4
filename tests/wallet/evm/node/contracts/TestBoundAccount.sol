// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

// A token-bound account reduced to the two reads the wallet makes. Either read can be made to
// revert, to test how a failing read is reported.
contract TestBoundAccount {
    address private immutable m_owner;
    address private immutable m_collection;
    uint256 private immutable m_tokenId;
    bool private immutable m_ownerReverts;
    bool private immutable m_tokenReverts;

    constructor(address owner_, address collection, uint256 tokenId, bool ownerReverts, bool tokenReverts) {
        m_owner = owner_;
        m_collection = collection;
        m_tokenId = tokenId;
        m_ownerReverts = ownerReverts;
        m_tokenReverts = tokenReverts;
    }

    function owner() external view returns (address) {
        require(!m_ownerReverts, "owner unavailable");
        return m_owner;
    }

    function token() external view returns (address tokenCollection, uint256 tokenId) {
        require(!m_tokenReverts, "token unavailable");
        return (m_collection, m_tokenId);
    }

    receive() external payable {}
}
